// Runs every seed, and every input that once broke the library. The sanitizers and the leak check are the judges.
#include "tests/fuzz/targets.h"
#include "tests/support/files.h"

namespace quor::test {
namespace {

TEST(FuzzTargets, SurviveTheirSeedsAndEarlierFindings) {
  const FuzzBench bench;
  for (const auto& target : FuzzBench::Targets()) {
    std::vector<Bytes> inputs = (bench.*target.seeds)();
    EXPECT_FALSE(inputs.empty()) << target.name;
    std::error_code none_yet;
    for (const auto& file :
         std::filesystem::directory_iterator{std::filesystem::path{FINDINGS} / target.name, none_yet}) {
      inputs.push_back(BytesOfFile(file));
    }
    for (const Bytes& input : inputs) (bench.*target.run)(input);
  }
}

}  // namespace
}  // namespace quor::test
