/*
 * Checks the system's memory streams and compound files through their COM interfaces. The stream
 * test writes through one pointer and reads through a clone, which share bytes but not positions.
 * The storage tests get a new compound file from SetUp, which lets go of it before Read opens it
 * again by name; some then overwrite or remove the file to see how opening fails.
 */
#include <string>

#include "tests/platform/scratch_file.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

constexpr DWORD kCreateMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::string ReadRest(IStream* stream) {
  std::string bytes(0x10000, '\0');
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  bytes.resize(read);
  return bytes;
}

HRESULT Seek(IStream* stream, LONGLONG distance, DWORD origin) {
  LARGE_INTEGER move;
  move.QuadPart = distance;
  return stream->Seek(move, origin, nullptr);
}

TEST(MemoryStream, GrowsAndSharesItsBytesWithClones) {
  ComPtr<IStream> stream;
  ComPtr<IStream> clone;
  ASSERT_OK(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()));
  ASSERT_OK(stream->Clone(clone.Put()));
  EXPECT_OK(stream->Write("xyz", 3, nullptr));
  // Position 2 is the 'z', so the two bytes replace it and add one more: "xyz" becomes "xyab".
  EXPECT_OK(Seek(stream, -1, STREAM_SEEK_END));
  EXPECT_OK(stream->Write("ab", 2, nullptr));
  // The position is 4, so going back 5 would end before the start; the refused move must leave it
  // at 4, where nothing is left to read.
  EXPECT_HR(Seek(stream, -5, STREAM_SEEK_CUR), STG_E_SEEKERROR);
  EXPECT_EQ(ReadRest(stream), "");
  EXPECT_EQ(ReadRest(clone), "xyab");

  HGLOBAL memory = nullptr;
  ASSERT_OK(GetHGlobalFromStream(stream, &memory));
  ASSERT_EQ(GlobalSize(memory), 4U);
  EXPECT_EQ(static_cast<const char*>(GlobalLock(memory))[3], 'b');
  GlobalUnlock(memory);
}

class CompoundFile : public testing::Test {
 protected:
  // Short and long streams are stored in different ways.
  const std::string short_ = "a few bytes";
  // At 5003 bytes this passes the 4096-byte limit below which a compound file keeps streams in its
  // mini stream.
  const std::string long_ = std::string(5000, 'x') + "end";
  ScratchFile file_;

  void SetUp() override {
    ComPtr<IStorage> storage;
    ASSERT_OK(StgCreateDocfile(file_.Name().c_str(), kCreateMode, 0, storage.Put()));
    for (const auto& [name, bytes] : {std::pair{L"Layer", long_}, std::pair{L"\u00C9t\u00E9", short_}}) {
      ComPtr<IStream> stream;
      ASSERT_OK(storage->CreateStream(name, kCreateMode, 0, 0, stream.Put()));
      ASSERT_OK(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr));
    }
  }

  HRESULT Read(const wchar_t* name, std::string& bytes) const {
    ComPtr<IStorage> storage;
    ComPtr<IStream> stream;
    HRESULT result = StgOpenStorage(file_.Name().c_str(), nullptr, STGM_TRANSACTED, nullptr, 0, storage.Put());
    if (SUCCEEDED(result)) result = storage->OpenStream(name, nullptr, STGM_SHARE_EXCLUSIVE, 0, stream.Put());
    bytes = stream ? ReadRest(stream) : "";
    return result;
  }
};

TEST_F(CompoundFile, GivesBackItsStreamsByNamesOfAnyCase) {
  std::string bytes;
  EXPECT_OK(Read(L"LAYER", bytes));
  EXPECT_EQ(bytes, long_);
  EXPECT_OK(Read(L"\u00C9T\u00E9", bytes));
  EXPECT_EQ(bytes, short_);
  EXPECT_HR(Read(L"Other", bytes), STG_E_FILENOTFOUND);
}

TEST_F(CompoundFile, TellsMissingFilesFromFilesOfOtherKinds) {
  std::string bytes;
  file_.Write(std::string(1024, 't'));
  EXPECT_HR(Read(L"Layer", bytes), STG_E_FILEALREADYEXISTS);
  std::filesystem::remove(file_.Path());
  EXPECT_HR(Read(L"Layer", bytes), STG_E_FILENOTFOUND);
}

TEST_F(CompoundFile, NeverGivesAWholeStreamFromAFileCutShort) {
  const std::string whole = file_.Read();
  std::string bytes;
  // Cuts at 0, 250 and so on up to 5000 bytes. Opening a cut file may still succeed, but then the
  // bytes must differ.
  for (size_t size = 0; size < long_.size(); size += 250) {
    file_.Write(whole.substr(0, size));
    EXPECT_TRUE(FAILED(Read(L"Layer", bytes)) || bytes != long_) << size;
  }
}

}  // namespace
}  // namespace quor::test
