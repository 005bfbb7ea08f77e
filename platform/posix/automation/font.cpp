/*
 * Provides the font object of automation: a set of properties, and a GDI font handle made from
 * them on demand. Property setters drop the handle through Set; property getters go through
 * Realised, which makes it again and may put the found face's name and character set in place of
 * those given. Loading and a new ratio drop the handle too. Reading a property can therefore
 * change what a later Save, Clone or IsEqual sees.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/posix/com/object.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

// Sizes are kept as the ten-thousandths of a CY, so 8 points are 80000.
constexpr LONGLONG kUnitsInPoint = 10000;
constexpr LONG kHimetricInInch = 2540;
constexpr double kPointsInInch = 72;
// Weights above this read as bold: 600 does, 550 does not.
constexpr SHORT kHeaviestNormal = 550;

/// A font that is not described is the system font at 8 points.
struct Properties {
  // Names are compared exactly here, case included, unlike in Realise.
  bool operator==(const Properties&) const = default;

  // Load and OleCreateFontIndirect fill the members by position, so their order must change
  // together with those two.
  std::wstring name = L"System";
  LONGLONG size = 8 * kUnitsInPoint;
  SHORT weight = FW_DONTCARE;
  SHORT charset = ANSI_CHARSET;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
};

/// How a stream holds a font. The name follows, in the system's code page.
struct [[gnu::packed]] StoredFont {
  static constexpr BYTE kVersion = 1;
  // Bits that add up: italic and underlined is 6.
  enum : BYTE { kItalic = 2, kUnderline = 4, kStrikethrough = 8 };

  // Packed, the fields take 1 + 2 + 1 + 2 + 4 + 1 = 11 bytes. Padding would shift them and make
  // fonts already stored unreadable.
  BYTE version;
  SHORT charset;
  BYTE style;
  SHORT weight;
  DWORD size;
  // Counts the bytes of the encoded name, which can differ from its number of characters.
  BYTE name_length;
};

constexpr int kLongestName = std::numeric_limits<BYTE>::max();

// A stream may succeed and yet deliver fewer bytes, so the count is checked as well.
bool ReadAll(IStream& stream, void* bytes, ULONG count) {
  ULONG read = 0;
  return SUCCEEDED(stream.Read(bytes, count, &read)) && read == count;
}

// An interface ID that OleFont answers to in Find, by which IsEqual recognises another OleFont
// before casting to it.
constexpr IID kFontItself = MakeGuid(0x2E8B7F14, 0x6A5D, 0x4C93, 0xB1F0'94D7A3E5C628);

/// The face that a device context draws a font with.
struct Face {
  std::wstring name;
  BYTE charset = ANSI_CHARSET;
};

/// No name when there is no face at all.
Face FaceOf(HFONT font) {
  // GDI chooses a face when the font is selected into a device context, so a memory one is made
  // just to ask.
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  wchar_t name[LF_FACESIZE] = {};
  TEXTMETRICW metrics{};
  const bool found = GetTextFaceW(dc, LF_FACESIZE, name) > 0 && GetTextMetricsW(dc, &metrics);
  // Puts the old font back first: a font should not be deleted while it is selected, and Realise
  // deletes one straight after this call.
  SelectObject(dc, old);
  DeleteDC(dc);
  return found ? Face{name, metrics.tmCharSet} : Face{};
}

/// The font object keeps its properties as they are given, until one of them is asked for. Then it is realised: it
/// takes the name and character set of the face that is found for it, as the system's font object does. Saving,
/// cloning and comparing take the properties as they stand.
class OleFont final : public Object<IFont, IFontDisp, IPersistStream> {
 public:
  explicit OleFont(Properties properties, double pixels_in_inch = 96)
      : properties_{std::move(properties)}, pixels_in_inch_{pixels_in_inch} {}
  ~OleFont() override { DropHandle(); }

  HRESULT get_Name(BSTR* name) override { return AnswerBstr(name, Realised().name); }
  // A null name is refused rather than taken as an empty one.
  HRESULT put_Name(BSTR name) override { return name ? Set(&Properties::name, name) : CTL_E_INVALIDPROPERTYVALUE; }
  HRESULT get_Size(CY* size) override { return Answer(size, {Realised().size}); }
  HRESULT put_Size(CY size) override { return Set(&Properties::size, size.int64); }
  HRESULT get_Bold(BOOL* bold) override { return Answer(bold, Realised().weight > kHeaviestNormal); }
  // Boldness is kept only as a weight, so setting it replaces a weight such as 600 with FW_BOLD.
  HRESULT put_Bold(BOOL bold) override { return put_Weight(bold ? FW_BOLD : FW_NORMAL); }
  HRESULT get_Italic(BOOL* italic) override { return Answer(italic, Realised().italic); }
  // Reduces any non-zero BOOL to true, so that equal fonts compare equal.
  HRESULT put_Italic(BOOL italic) override { return Set(&Properties::italic, italic != FALSE); }
  HRESULT get_Underline(BOOL* underline) override { return Answer(underline, Realised().underline); }
  HRESULT put_Underline(BOOL underline) override { return Set(&Properties::underline, underline != FALSE); }
  HRESULT get_Strikethrough(BOOL* strikethrough) override { return Answer(strikethrough, Realised().strikethrough); }
  HRESULT put_Strikethrough(BOOL strikethrough) override {
    return Set(&Properties::strikethrough, strikethrough != FALSE);
  }
  HRESULT get_Weight(SHORT* weight) override { return Answer(weight, Realised().weight); }
  HRESULT put_Weight(SHORT weight) override { return Set(&Properties::weight, weight); }
  HRESULT get_Charset(SHORT* charset) override { return Answer(charset, Realised().charset); }
  HRESULT put_Charset(SHORT charset) override { return Set(&Properties::charset, charset); }

  // The handle still belongs to this object. It ends with the next property set, Load or SetRatio,
  // or with the object itself, so callers must not delete it or keep it beyond that.
  HRESULT get_hFont(HFONT* font) override {
    Realised();
    return Answer(font, handle_);
  }

  // The copy gets the properties and the resolution but no handle and no record of a realised
  // face, so it is realised afresh.
  HRESULT Clone(IFont** clone) override { return Create<OleFont>(IID_IFont, clone, properties_, pixels_in_inch_); }

  HRESULT IsEqual(IFont* other) override {
    if (!other) return E_POINTER;
    void* found = nullptr;
    // A font of another implementation does not know the ID and counts as different.
    if (FAILED(other->QueryInterface(kFontItself, &found))) return S_FALSE;
    // Takes over the reference that QueryInterface added, and so releases it on return.
    const Reference<IFont> font{static_cast<IFont*>(found)};
    return static_cast<OleFont&>(*font).properties_ == properties_ ? S_OK : S_FALSE;
  }

  HRESULT SetRatio(LONG logical, LONG himetric) override {
    if (logical == 0 || himetric == 0) return E_FAIL;
    // `logical` pixels span `himetric` hundredths of a millimetre: 96 for 2540 gives 96 pixels in
    // an inch, 192 for 2540 gives 192. The handle depends on this, so it is dropped next.
    pixels_in_inch_ = static_cast<double>(logical) * kHimetricInInch / himetric;
    DropHandle();
    return S_OK;
  }

  HRESULT GetTypeInfoCount(UINT* count) override { return Answer(count, 0); }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  HRESULT GetClassID(CLSID* clsid) override { return Answer(clsid, CLSID_StdFont); }
  // S_OK means changed, so a container that asks will save the font each time.
  HRESULT IsDirty() override { return S_OK; }

  HRESULT GetSizeMax(ULARGE_INTEGER* size) override {
    return size ? Answer(&size->QuadPart, sizeof(StoredFont) + properties_.name.size()) : E_POINTER;
  }

  HRESULT Save(IStream* stream, BOOL) override {
    if (!stream) return E_POINTER;
    const Properties& font = properties_;
    char name[kLongestName];
    // The name is cut to 255 characters, as its length must fit in one byte of the header.
    const int length = WideCharToMultiByte(CP_ACP, 0, font.name.data(),
                                           static_cast<int>(std::min<std::size_t>(font.name.size(), kLongestName)),
                                           name, kLongestName, nullptr, nullptr);
    const auto style = static_cast<BYTE>(font.italic * StoredFont::kItalic | font.underline * StoredFont::kUnderline |
                                         font.strikethrough * StoredFont::kStrikethrough);
    const StoredFont stored{StoredFont::kVersion,     font.charset, style, font.weight, static_cast<DWORD>(font.size),
                            static_cast<BYTE>(length)};
    // The header goes first, since Load needs its `name_length` to know how much to read after it.
    const HRESULT result = stream->Write(&stored, sizeof stored, nullptr);
    return FAILED(result) ? result : stream->Write(name, stored.name_length, nullptr);
  }

  HRESULT Load(IStream* stream) override {
    if (!stream) return E_POINTER;
    StoredFont stored{};
    char name[kLongestName];
    // The order matters: `name_length` is used only once the whole header has arrived with the
    // right version. Being a byte, it cannot exceed the buffer. A failure up to here leaves the
    // font unchanged.
    if (!ReadAll(*stream, &stored, sizeof stored) || stored.version != StoredFont::kVersion ||
        !ReadAll(*stream, name, stored.name_length))
      return E_FAIL;
    wchar_t wide[kLongestName];
    const int length = MultiByteToWideChar(CP_ACP, 0, name, stored.name_length, wide, kLongestName);
    properties_ = {{wide, wide + length},
                   stored.size,
                   stored.weight,
                   stored.charset,
                   (stored.style & StoredFont::kItalic) != 0,
                   (stored.style & StoredFont::kUnderline) != 0,
                   (stored.style & StoredFont::kStrikethrough) != 0};
    // `realised_face_` stays, so a loaded name that differs from it is treated by Realise as a
    // renaming.
    DropHandle();
    return S_OK;
  }

 private:
  void* Find(REFIID iid) override {
    // IsEqual casts the pointer for `kFontItself` back to IFont, so that ID must be answered with
    // this base.
    if (iid == IID_IFont || iid == IID_IUnknown || iid == kFontItself) return static_cast<IFont*>(this);
    if (iid == IID_IFontDisp || iid == IID_IDispatch) return static_cast<IFontDisp*>(this);
    return iid == IID_IPersistStream || iid == IID_IPersist ? static_cast<IPersistStream*>(this) : nullptr;
  }

  template <class T, class Value>
  HRESULT Set(T Properties::*property, Value value) {
    // Done before the value is stored, and even if the value is the same, so a handle given out
    // earlier is invalid after any setter.
    DropHandle();
    return UnlessOutOfMemory(E_OUTOFMEMORY, [&] { return Answer(&(properties_.*property), value); });
  }

  const Properties& Realised() noexcept {
    // If no handle could be made, the properties are returned as they stand and the next getter
    // tries again.
    if (!handle_) Realise();
    return properties_;
  }

  /// Makes the handle and takes the face's name, unless it differs only in case, and its character set. A font
  /// renamed since it was last realised first gives up its character set when the new family lacks it.
  void Realise() noexcept try {
    // Skipped on the first realisation, when the given character set is taken at its word. Later,
    // a font realised as one family and then renamed is tried with the old character set. If
    // another family or character set comes back, DEFAULT_CHARSET lets the name decide instead.
    if (!realised_face_.empty() && !EqualIgnoringCase(realised_face_, properties_.name)) {
      const HFONT renamed = MakeHandle();
      const Face face = FaceOf(renamed);
      DeleteObject(renamed);
      if (!EqualIgnoringCase(face.name, properties_.name) || face.charset != properties_.charset)
        properties_.charset = DEFAULT_CHARSET;
    }
    handle_ = MakeHandle();
    const Face face = FaceOf(handle_);
    if (face.name.empty()) return;
    // Keeps the caller's spelling where only the case differs, so "arial" is not rewritten as
    // "Arial".
    if (!EqualIgnoringCase(face.name, properties_.name)) properties_.name = face.name;
    properties_.charset = face.charset;
    // Remembered so that the next realisation can tell a renaming from a change of size or style.
    realised_face_ = face.name;
  } catch (const std::bad_alloc&) {
    // The font keeps the properties it was given.
  }

  HFONT MakeHandle() const {
    LOGFONTW font{};
    // A negative height asks for the height of the characters rather than of the line cell. At 96
    // pixels in an inch, 8 points give 80000 / 10000 / 72 * 96 = 10.67, rounded to -11.
    font.lfHeight = static_cast<LONG>(
        std::lround(-static_cast<double>(properties_.size) / kUnitsInPoint / kPointsInInch * pixels_in_inch_));
    font.lfWeight = properties_.weight;
    font.lfItalic = properties_.italic;
    font.lfUnderline = properties_.underline;
    font.lfStrikeOut = properties_.strikethrough;
    font.lfCharSet = static_cast<BYTE>(properties_.charset);
    // Copies at most one character less than the array holds; the zeroed structure supplies the
    // terminator. A longer name is cut.
    properties_.name.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
  }

  // Clears the field along with the deletion, so the same handle is never deleted twice.
  void DropHandle() { DeleteObject(std::exchange(handle_, nullptr)); }

  Properties properties_;
  double pixels_in_inch_;
  /// Made when the font is realised, and dropped when a property changes.
  HFONT handle_ = nullptr;
  /// The family of the face found when the font was last realised.
  std::wstring realised_face_;
};

}  // namespace

HRESULT OleCreateFontIndirect(FONTDESC* description, REFIID iid, void** font) {
  // No description at all gives the default font, whereas a description without a name is an
  // error.
  if (!description) return Create<OleFont>(iid, font, Properties{});
  if (!description->lpstrName) return CTL_E_INVALIDPROPERTYVALUE;
  return Create<OleFont>(iid, font,
                         Properties{description->lpstrName, description->cySize.int64, description->sWeight,
                                    description->sCharset, description->fItalic != FALSE,
                                    description->fUnderline != FALSE, description->fStrikethrough != FALSE});
}
