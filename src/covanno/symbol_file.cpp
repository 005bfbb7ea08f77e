/*
 * Writes a list of text symbols to a .sym file in the folder of the layer's workspace, one line of
 * comma-separated columns for each symbol below a header. The path is worked out first, then the
 * whole text is built in memory, and only then is the file created.
 */
#include "covanno/symbol_file.h"

#include <algorithm>

#include "covanno/workbench.h"
#include "covanno/writing.h"
#include "orlan/dataset_helpers.h"
#include "plotra/host/color.h"
#include "plotra/host/name.h"
#include "qvcore/file.h"
#include "qvcore/narrow_text.h"
#include "resources/strings.h"

namespace quor::plotra::covanno {
namespace {

// The words for the codes from 0 on.
constexpr StringId kCharsets[] = {StringId::AnsiCharset, StringId::DefaultCharset, StringId::SymbolCharset};
// The position in the table is the code, so the order must not change.
constexpr StringId kVerticals[] = {StringId::VerticalTop, StringId::VerticalCenter, StringId::VerticalBaseline,
                                   StringId::VerticalBottom};
constexpr StringId kHorizontals[] = {StringId::HorizontalLeft, StringId::HorizontalCenter, StringId::HorizontalRight,
                                     StringId::HorizontalFull};

/// A name as a part of a file's name, where it must not lead to another folder.
String ForFileName(String name) {
  // Characters that Windows does not allow in a file name; control characters are replaced as
  // well. "Roads/North" becomes "Roads_North".
  constexpr std::wstring_view kReserved = L"\\/:*?\"<>|";
  const auto is_unfit = [&](wchar_t letter) { return letter < L' ' || kReserved.find(letter) != kReserved.npos; };
  std::ranges::replace_if(name, is_unfit, L'_');
  return name;
}

/// Empty when the layer's workspace has no path.
String PathOfSymbolFile(const InnerLayer& layer) {
  const auto source = As<IDatasetName>(Get(layer.data_layer, &IDataLayer::get_DataSourceName));
  const String folder = Get(Get(source, &IDatasetName::get_WorkspaceName), &IWorkspaceName::get_PathName);
  if (folder.empty()) return {};
  const String dataset = DatasetName(Get(layer.Class(), &IFeatureClass::get_FeatureDataset));
  // A longer name is taken to start with the prefix, whether it does or not.
  String name = Get(layer.corvel, &ILayer::get_Name);
  // A name no longer than the prefix stays whole, so the cut never leaves it empty.
  if (name.size() > kAnnotationPrefix.size()) name.erase(0, kAnnotationPrefix.size());
  // The folder is not passed through ForFileName, which would replace its separators. Dataset
  // "Roads" and shortened name "Main" give "Roads_Main.sym".
  return String::Format(L"%s%s%s_%s.sym", folder, L"\\", ForFileName(dataset), ForFileName(name));
}

// Line breaks are dropped to keep a symbol on one line, and inner quotes are doubled so that they
// do not end the column: 5" Bold becomes "5"" Bold".
String Quoted(String word) {
  std::erase_if(word, [](wchar_t letter) { return letter == L'\r' || letter == L'\n'; });
  return String::Format(L"\"%s\"", ReplaceAll(word, L"\"", L"\"\""));
}

String YesOrNo(bool flag) { return Quoted(Text(flag ? StringId::Yes : StringId::No)); }

template <class Code>
String WordFor(Code code, std::span<const StringId> words) {
  // A code without a word still gives a pair of quotes, so later columns keep their places. Among
  // the charsets, 2 finds the last word and 3 gives an empty column.
  const auto index = static_cast<LONG>(code);
  return Quoted(HasIndex(words, index) ? Text(words[index]) : String{});
}

// The symbol and its font are asked in the order of the columns.
String LineFor(size_t number, ITextSymbol* symbol) {
  const auto font = As<IFont>(Get(symbol, &ITextSymbol::get_Font));
  const String name = Quoted(Get(font, &IFont::get_Name));
  const String bold = YesOrNo(Get(font, &IFont::get_Bold));
  const String italic = YesOrNo(Get(font, &IFont::get_Italic));
  const String underline = YesOrNo(Get(font, &IFont::get_Underline));
  const String strikethrough = YesOrNo(Get(font, &IFont::get_Strikethrough));
  const String charset = WordFor(Get(font, &IFont::get_Charset), kCharsets);
  // A COLORREF holds red in its lowest byte, so 0x000080FF is written as 255, 128, 0.
  const COLORREF rgb = Get(Get(symbol, &ITextSymbol::get_Color), &IColor::get_RGB);
  const String vertical = WordFor(Get(symbol, &ITextSymbol::get_VerticalAlignment), kVerticals);
  const String horizontal = WordFor(Get(symbol, &ITextSymbol::get_HorizontalAlignment), kHorizontals);
  const double angle = Get(symbol, &ITextSymbol::get_Angle);
  const String right_to_left = YesOrNo(Get(symbol, &ITextSymbol::get_RightToLeft));
  return String::Format(L"%d, %s, %s, %s, %s, %s, %s, %d, %d, %d, %s, %s, %f, %s%s", number, name, bold, italic,
                        underline, strikethrough, charset, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), vertical,
                        horizontal, angle, right_to_left, kLineBreak);
}

}  // namespace

HRESULT WriteSymbolFile(const InnerLayer& layer, std::span<const ComPtr<ITextSymbol>> symbols) {
  const String path = PathOfSymbolFile(layer);
  if (path.empty()) return E_FAIL;
  String content = Text(StringId::SymbolFileHeader, kLineBreak);
  // Numbering starts at 1, so the symbol at index 0 is number 1. Without symbols the file holds
  // the header alone.
  for (size_t index = 0; index < symbols.size(); ++index) content += LineFor(index + 1, symbols[index]);

  File file{path};
  RETURN_IF_FAILED(file.Create());
  RETURN_IF_FAILED(file.Write(String816Helper::convert(content)));
  // The result of closing is handed on, so that a failure at this last step also reaches the
  // caller.
  return file.Close();
}

}  // namespace quor::plotra::covanno
