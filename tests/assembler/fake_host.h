// The tests' stand-in for the host's script variables, answered through getvariable.
#pragma once

#include <string>

// Sets a host variable (names compared exactly, as the script symbol table does).
void setHostVariable(const std::string& name, double value);
void clearHostVariables();
// How many times the library asked for `name` since the last clear.
int hostQuestions(const std::string& name);
