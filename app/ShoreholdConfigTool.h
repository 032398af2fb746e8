#pragma once
// The configuration tool's commands, callable from tests. Each returns the process exit code and
// writes its output and errors to the given streams.
#include <iosfwd>
#include <string>
#include <vector>

int RunConfigTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
