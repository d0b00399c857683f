#include <cstdio>
int main() { std::puts("predator"); return 0; }
