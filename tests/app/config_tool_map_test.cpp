// The configuration tool's map check: what it refuses before building anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ShoreholdConfigTool.h"

namespace {

// The exit code of one run and its two streams, kept apart.
struct MapToolResult {
  int code;
  std::string out, err;
};

// Calls the tool in-process with string streams standing in for the console.
MapToolResult RunMapTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = RunConfigTool(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(ConfigToolMaps, RefusesBadNamesAndMapsWithoutASidecar) {
  struct Row {
    std::vector<std::string> args;
    int code;
    std::string text;  // in the output or the errors
  };
  const std::string packaged = SHOREHOLD_PACKAGED_DATA_DIR;
  // The last two rows differ only in the folder: one that doesn't exist is a usage error, 2, while
  // an existing one without the map's sidecar gives 1.
  const Row rows[] = {
      {{"check-map"}, 2, "check-map needs a map NAME"},
      {{"check-map", "../shared_data"}, 2, "'../shared_data' is not a map name"},
      {{"check-map", "Ridge", packaged + "/nowhere"}, 2, "nowhere: not a folder"},
      {{"check-map", "Ridge", packaged}, 1, "maps/Ridge.json: missing; the map was not checked"},
  };
  for (const Row& row : rows) {
    // Labels failures with the row's last argument; back() requires that no row has an empty list.
    SCOPED_TRACE(row.args.back());
    MapToolResult r = RunMapTool(row.args);
    EXPECT_EQ(r.code, row.code) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(row.text), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
