// vortsg-render --emit-c: a patch as a C array of its record bytes.
#include <regex>
#include <vector>

#include "cli_fixture.h"

namespace vortsg {
namespace {

// The array's name and bytes, read back from the fragment.
struct CArray {
  std::string name;
  std::size_t declaredSize = 0;
  std::vector<std::uint8_t> bytes;
};

// A regex finds the declaration and captures the name and declared size; if none matches, they
// stay empty and zero. Every lowercase two-digit "0x" literal from the first brace onwards is then
// collected as one byte, in order.
CArray parse(const std::string& text) {
  CArray a;
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"(static const unsigned char (\w+)\[(\d+)\] = \{)"))) {
    a.name = m[1];
    a.declaredSize = std::stoul(m[2]);
  }
  const std::string body = text.substr(text.find('{'));
  const std::regex hex("0x([0-9a-f]{2})");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), hex); it != std::sregex_iterator();
       ++it)
    a.bytes.push_back(static_cast<std::uint8_t>(std::stoul((*it)[1], nullptr, 16)));
  return a;
}

// The expected bytes come from recordBytes. The MELKO file is 30 bytes longer than its record, and
// those extra bytes must not appear in the array. "_drum2" shows that a leading underscore and
// later digits are accepted in the name.
TEST_F(CliTest, EmitCPrintsTheRecordBytesAsAnArray) {
  TVORTStruct vort = test::shapedVortRecord();
  TMELKOStruct melko{};
  melko.cVal1 = 3;
  melko.notes[2] = -2;
  const auto vortFile = writeRecord("laser.vrt", vort);
  // A longer file is a MELKO patch of its first 103 bytes, as loading reads it.
  test::writeRecordFile(path("drum.mlk"), melko, sizeof melko + 30);
  struct Case {
    std::string name, file;
    std::span<const std::uint8_t> expected;
  };
  // The declared size must match the record's size, and every emitted byte must match in order,
  // with no extras.
  for (const Case& c : {Case{"laser_shot", vortFile, recordBytes(vort)},
                        Case{"_drum2", path("drum.mlk"), recordBytes(melko)}}) {
    const RunResult r = run({"--emit-c", c.name, c.file});
    EXPECT_EQ(r.status, 0) << r.err;
    const CArray a = parse(r.out);
    EXPECT_EQ(a.name, c.name);
    EXPECT_EQ(a.declaredSize, c.expected.size());
    EXPECT_TRUE(std::equal(a.bytes.begin(), a.bytes.end(), c.expected.begin(), c.expected.end()))
        << r.out;
  }
}

TEST_F(CliTest, EmitCRefusesBadNamesAndReportsBadFiles) {
  const TMELKOStruct melko{};
  const auto good = writeRecord("good.vrt", TVORTStruct{});
  // These cover a missing file or name, a name that starts with a digit, contains a dash or is
  // empty, an extra file, and --emit-c combined with an export option. Each is a usage error that
  // prints nothing on standard output.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--emit-c"},
                                             {"--emit-c", "name"},
                                             {"--emit-c", "2fast", good},
                                             {"--emit-c", "a-b", good},
                                             {"--emit-c", "", good},
                                             {"--emit-c", "name", good, good},
                                             {"--trim", "--emit-c", "name", good}}) {
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_NE(r.err.find("usage: vortsg-render"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // A 50-byte file is too short for the record, so the failure is a load error with status 1
  // rather than a usage error.
  test::writeRecordFile(path("short.mlk"), melko, 50);
  const RunResult r = run({"--emit-c", "name", path("short.mlk")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, path("short.mlk") + ": Read beyond end of file\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace vortsg
