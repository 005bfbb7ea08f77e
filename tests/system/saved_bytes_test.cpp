#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "qvcore/file_system_path.h"
#include "tests/support/classes.h"
#include "tests/support/specimens.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

/// For each class and document version, the bytes of its specimen: "<class> <version> <hex>" on a line of its own.
using SavedBytes = std::map<std::string, std::string>;

std::string Hex(const Bytes& bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const BYTE byte : bytes) hex.append({kDigits[byte >> 4], kDigits[byte & 0xF]});
  return hex;
}

bool SupportedAt(IUnknown* object, quorTelvarVersion version) {
  const auto support = As<IDocumentVersionSupport>(object);
  VARIANT_BOOL supported = VARIANT_TRUE;
  return !support || (SUCCEEDED(support->IsSupportedAtVersion(version, &supported)) && supported);
}

SavedBytes Save(const Specimens& specimens) {
  SavedBytes saved;
  for (const auto& [id, name] : kLibraryClasses) {
    if (!Is<IPersistStream>(Create<IUnknown>(id))) continue;
    const auto class_of = [](const auto& object) {
      return GuidToText(Get(As<IPersist>(object), &IPersist::GetClassID));
    };
    const auto specimen = std::ranges::find(specimens.All(), GuidToText(id), class_of);
    if (specimen == specimens.All().end()) {
      ADD_FAILURE() << "no specimen of " << ToUtf8(name);
      continue;
    }
    for (LONG version = quorTelvarVersion0; version <= quorTelvarVersionCurrent; ++version) {
      const auto document = static_cast<quorTelvarVersion>(version);
      if (SupportedAt(*specimen, document))
        saved[ToUtf8(name) + " " + std::to_string(version)] = Hex(test::Save(*specimen, document));
    }
  }
  return saved;
}

SavedBytes Read(const std::filesystem::path& path) {
  SavedBytes saved;
  std::ifstream in{path};
  for (std::string line; std::getline(in, line);) {
    const auto bytes = line.rfind(' ');
    if (bytes != std::string::npos) saved[line.substr(0, bytes)] = line.substr(bytes + 1);
  }
  return saved;
}

// The fixture is written by the Linux build (scripts/saved-bytes), and both builds compare with it. This runs in a
// process of its own (tests/CMakeLists.txt), since the colours that layers choose for themselves follow one sequence
// for each process.
TEST(SavedBytes, OfEveryPersistableClassAreTheSameOnEachPlatform) {
  const TempFolder folder;
  const Specimens specimens{folder};
  // A layer without a base of its own saves its paths relative to the current folder.
  wchar_t current[MAX_PATH] = {};
  ASSERT_TRUE(GetCurrentDirectoryW(MAX_PATH, current));
  ASSERT_TRUE(SetCurrentDirectoryW(PathText(folder.Path()).c_str()));
  const SavedBytes saved = Save(specimens);
  SetCurrentDirectoryW(current);
  if (std::getenv("PLOTRA_REWRITE_SAVED_BYTES")) {
    std::ofstream out{SAVED_BYTES, std::ios::binary};
    for (const auto& [key, bytes] : saved) out << key << ' ' << bytes << '\n';
    ASSERT_TRUE(out.flush()) << "cannot write " << SAVED_BYTES;
    return;
  }

  const SavedBytes expected = Read(SAVED_BYTES);
  ASSERT_FALSE(expected.empty()) << "cannot read " << SAVED_BYTES;
  std::vector<std::string> keys, expected_keys;
  for (const auto& entry : saved) keys.push_back(entry.first);
  for (const auto& entry : expected) expected_keys.push_back(entry.first);
  EXPECT_EQ(keys, expected_keys);
  for (const auto& [key, bytes] : saved) {
    const auto fixture = expected.find(key);
    if (fixture == expected.end()) continue;
    // The first byte that differs, rather than pages of hex.
    const auto [mine, theirs] = std::ranges::mismatch(bytes, fixture->second);
    EXPECT_TRUE(mine == bytes.end() && theirs == fixture->second.end())
        << key << " differs from byte " << (mine - bytes.begin()) / 2 << " of " << bytes.size() / 2 << " ("
        << fixture->second.size() / 2 << " in the fixture)";
  }
}

}  // namespace
}  // namespace quor::test
