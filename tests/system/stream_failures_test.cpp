/*
 * Goes through the library's class table and puts a specimen of each class that persists to a
 * stream through the check for failing streams.
 */
#include <algorithm>

#include "tests/support/classes.h"
#include "tests/support/specimens.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

TEST(EveryPersistableClass, ReportsAStreamThatFailsAtAnyByte) {
  const TempFolder folder;
  const Specimens specimens{folder};
  for (const auto& [id, name] : kLibraryClasses) {
    if (!Is<IPersistStream>(Create<IUnknown>(id))) continue;
    SCOPED_TRACE(ToUtf8(name));
    const auto class_of = [](const auto& object) {
      return GuidToText(Get(As<IClassID>(object), &IClassID::GetClassID));
    };
    const auto specimen = std::ranges::find(specimens.All(), GuidToText(id), class_of);
    // Specimens are matched by the class id that they report, so a persistable class without one
    // ends the test here.
    ASSERT_TRUE(specimen != specimens.All().end());
    ExpectStreamFailuresReported(*specimen);
  }
}

}  // namespace
}  // namespace quor::test
