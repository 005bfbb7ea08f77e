#include <fstream>

#include "tamrel/bin_index.h"
#include "tamrel/shp_file.h"
#include "tests/support/data.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

constexpr int kLineCount = 250;

/// Line i runs from (i, 0) to (i + 0.5, 1).
class ShapefileReading : public testing::Test {
 protected:
  ShapefileReading() {
    RowList rows;
    for (double x = 0; x < kLineCount; ++x) rows.push_back({MakePolyline({{x, 0}, {x + 0.5, 1}})});
    WriteShapefile(folder / L"lines.shp", {}, rows);
    WriteBinIndex(folder / L"lines.shp");
  }

  void Overwrite(const char* file, std::streamoff offset, std::string_view bytes) const {
    std::fstream{folder.Path() / file}.seekp(offset) << bytes;
  }

  int Search(const WKSEnvelope& area, RecNumSet& records) const {
    return BinIndex{folder.Path() / "lines.sbn"}.Search(MakeEnvelope(area), &records);
  }

  TempFolder folder;
};

TEST_F(ShapefileReading, GivesRecordsThatLieInTheFileAndPointsThatLieInTheRecord) {
  Overwrite("lines.shp", 108 + 40, "\x03");     // record 0: a third point
  Overwrite("lines.shx", 108, "\x7F");          // record 1: an offset beyond the file
  Overwrite("lines.shx", 116 + 4, "\xFF\xFF");  // record 2: a negative length
  ShpFile shapes{folder.Path() / "lines.shp"};
  ASSERT_TRUE(shapes.Open());
  EXPECT_EQ(shapes.GetNumRecords(), kLineCount);
  EXPECT_EQ(shapes.GetExtent(), (WKSEnvelope{0, 0, kLineCount - 0.5, 1}));

  int length = 0;
  EXPECT_EQ(ShapeRecord{shapes.ViewRecord(0).value()}.Points(), nullptr);
  for (const int index : {-1, 1, 2, kLineCount}) EXPECT_EQ(shapes.ReadRecord(index, length), nullptr) << index;
  const BYTE* intact = shapes.ReadRecord(3, length);
  const ShapeRecord record{{intact, static_cast<size_t>(length)}};
  EXPECT_EQ(LittleEndian<WKSPoint>(record.Points() + sizeof(WKSPoint)), (WKSPoint{3.5, 1}));
}

TEST_F(ShapefileReading, IndexFindsTheNearbyRecordsInEveryBin) {
  RecNumSet records{kLineCount + 1};
  EXPECT_THAT(Search({98.2, 0, 101.2, 1}, records), testing::AllOf(testing::Ge(4), testing::Le(8)));
  for (const int number : {99, 100, 101, 102}) EXPECT_TRUE(records.IsMember(number)) << number;
  EXPECT_EQ(Search({0, 2, 500, 3}, records), 0);
  EXPECT_EQ(Search({-1e300, -1e300, 1e300, 1e300}, records), kLineCount);
}

TEST_F(ShapefileReading, IndexThatIsNotRecognisedIsUnusable) {
  const WKSEnvelope all{0, 0, kLineCount, 1};
  RecNumSet too_small{kLineCount};
  EXPECT_EQ(Search(all, too_small), BinIndex::kUnusable);
  // The file code, the mark, the file's length, and the lengths of the tree and the first bin.
  for (const std::streamoff offset : {0, 4, 24, 104, 120}) {
    WriteBinIndex(folder / L"lines.shp");
    Overwrite("lines.sbn", offset, "\x7F");
    RecNumSet records{kLineCount + 1};
    EXPECT_EQ(Search(all, records), BinIndex::kUnusable) << offset;
  }
}

}  // namespace
}  // namespace quor::test
