// Meant for ThreadSanitizer: scripts/test threads.
#include <thread>

#include "host/registration.h"
#include "tests/support/display.h"
#include "tests/support/latch.h"
#include "tests/support/layers.h"
#include "tests/support/specimens.h"

namespace quor::test {
namespace {

/// Makes, reloads and draws every kind of layer and renderer, and answers the colours of some places.
std::vector<COLORREF> DrawEverything(Latch& start) {
  const TempFolder folder;
  // Waiting before the specimens are made lets the threads overlap in creating and loading objects
  // too, not just in drawing.
  start.ArriveAndWait();
  const Specimens specimens{folder};
  const auto image = Make<host::ImageDisplay>(host::View{100, 100});
  for (const auto& specimen : specimens.All()) {
    // The reloaded copy is dropped at once; the specimen itself is drawn below.
    Reload(specimen);
    auto layer = As<ILayer>(specimen);
    if (const auto renderer = As<IFeatureRenderer>(specimen)) {
      // A renderer cannot draw by itself, so it is lent a layer of towns.
      const auto towns = LayerOver(specimens.Towns());
      towns->putref_Renderer(renderer);
      layer = towns;
    }
    if (!layer) continue;
    Get(As<ILayerInfo>(layer), &ILayerInfo::get_SmallImage);
    for (const auto phase : {quorDrawPhase::Geography, quorDrawPhase::Annotation, quorDrawPhase::Selection}) {
      EXPECT_TRUE(SUCCEEDED(layer->Draw(phase, image, nullptr)));
    }
  }
  return {image->PixelAt({10, 50}), image->PixelAt({80, 10})};
}

TEST(Threads, EightDrawAtOnceEachWithItsOwnObjects) {
  constexpr int kThreads = 8;
  // The count must equal the number of threads, or those that arrive would wait for ever. Declared
  // before the threads, the latch outlives them, as each jthread joins when it is destroyed.
  Latch start{kThreads};
  std::vector<std::jthread> threads;
  while (threads.size() < kThreads) {
    threads.emplace_back([&start] {
      CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      {
        // The inner block ends the host's classes before CoUninitialize runs.
        const host::HostClasses classes;
        EXPECT_THAT(DrawEverything(start), ElementsAre(kRed, kBlue));
        Library().Call("DllCanUnloadNow");  // drops the thread's selection environment
      }
      CoUninitialize();
    });
  }
}

}  // namespace
}  // namespace quor::test
