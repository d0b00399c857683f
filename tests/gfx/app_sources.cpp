// The automation script runner is compiled into the predator executable
// only; the flow tests run scripts in this process too, from its sources.
#include "../../app/log_tap.cpp"
#include "../../app/object_dump.cpp"
#include "../../app/script.cpp"
#include "../../app/script_runner.cpp"
#include "../../app/value_compare.cpp"
