// The app's code is compiled into the predator executable only; this test
// program builds the parts it tests from their sources.
#include "../../app/log_tap.cpp"
#include "../../app/object_dump.cpp"
#include "../../app/options.cpp"
#include "../../app/script.cpp"
#include "../../app/script_runner.cpp"
#include "../../app/value_compare.cpp"
