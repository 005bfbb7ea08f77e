/*
 * Draws text with a symbol and a set of overrides that belong to the element alone. ResolvedSymbol
 * clones symbol_ and applies the overrides to the clone, which leaves a symbol shared through
 * SetSymbol untouched; DrawingSymbol, get_Symbol and get_Part build on it. The property getters
 * answer the override if there is one and otherwise ask the symbol. When the geometry is a bag,
 * get_Part makes a separate text element for a geometry in it.
 */
#include "host/elements/text_element.h"

#include "qvcore/text_tags.h"

namespace quor::host {
namespace {

template <class I, class T>
void Apply(const std::optional<T>& value, ITextSymbol* symbol, HRESULT (I::*setter)(T)) {
  if (const auto target = value ? As<I>(symbol) : nullptr) (target.Get()->*setter)(*value);
}

// An optional tells an override of 0 from none at all: with an override of 0 over a symbol offset
// of 5 the answer is 0, without it 5.
template <class I, class T>
HRESULT AnswerOverridden(T* out, const std::optional<T>& value, ITextSymbol* symbol, HRESULT (I::*getter)(T*)) {
  return Answer(out, value ? *value : Get(As<I>(symbol), getter));
}

// A presence flag, then the raw bytes of the value, so a change to the type of a member changes
// the stream format.
template <class T>
void WriteOptional(StreamWriter& out, const std::optional<T>& value) {
  out.Bool(value.has_value());
  if (value) out.Bytes(&*value, sizeof(T));
}

template <class T>
void ReadOptional(StreamReader& in, std::optional<T>& value) {
  bool present = false;
  in.Bool(present);
  // Without the reset, a value from before the load would survive an absent one.
  value.reset();
  if (present) in.Bytes(&value.emplace(), sizeof(T));
}

/// Calls `visit` with each optional member, in the order of the stream.
template <class Overrides, class Visit>
void ForEachOptional(Overrides& overrides, Visit visit) {
  // Write and Read both take this order, so reordering these lines would misread elements saved
  // before.
  visit(overrides.x_offset);
  visit(overrides.y_offset);
  visit(overrides.vertical_alignment);
  visit(overrides.horizontal_alignment);
  visit(overrides.angle_limit);
  visit(overrides.size);
  visit(overrides.leading);
}

ComPtr<ILeaderCallout> CalloutOf(ITextSymbol* symbol) {
  return As<ILeaderCallout>(Get(As<ITextSymbolFormat>(symbol), &ITextSymbolFormat::get_Background));
}

}  // namespace

void TextOverrides::ApplyTo(ITextSymbol* symbol) const {
  Apply(x_offset, symbol, &ITextSymbolOffsets::put_XOffset);
  Apply(y_offset, symbol, &ITextSymbolOffsets::put_YOffset);
  Apply(vertical_alignment, symbol, &ITextSymbol::put_VerticalAlignment);
  Apply(horizontal_alignment, symbol, &ITextSymbol::put_HorizontalAlignment);
  Apply(angle_limit, symbol, &ITextSymbolFormat::put_AngleLimit);
  Apply(size, symbol, &ITextSymbol::put_Size);
  Apply(leading, symbol, &ITextSymbolFormat::put_Leading);
  if (const auto format = path ? As<ITextSymbolFormat>(symbol) : nullptr) format->putref_TextPath(path);
}

void TextOverrides::Write(StreamWriter& out) const {
  ForEachOptional(*this, [&](const auto& value) { WriteOptional(out, value); });
  out.Object(path);
}

void TextOverrides::Read(StreamReader& in) {
  ForEachOptional(*this, [&](auto& value) { ReadOptional(in, value); });
  in.Object(path);
}

HRESULT TextElement::putref_Symbol(ITextSymbol* symbol) {
  RETURN_IF_NULL(symbol);
  ComPtr<ITextSymbol> copy;
  RETURN_IF_FAILED(CloneAsInterface(symbol, copy.Put()));
  // The copy is the element's own: its id is no longer a shared one, and overrides set over the
  // former symbol are dropped.
  symbol_id_ = kOwnSymbol;
  overrides_ = {};
  return Store(symbol_, copy);
}

HRESULT TextElement::put_ScaleText(VARIANT_BOOL scale) {
  scale_text_ = scale != VARIANT_FALSE;
  const auto transformation = scale_text_ ? Get(display_, &IDisplay::get_DisplayTransformation) : nullptr;
  text_scale_ = Get(transformation, &IDisplayTransformation::get_ReferenceScale);
  // A display without a reference scale counts at its map scale: with 0 and 24000, text_scale_
  // becomes 24000. The display is read only now, so it must be bound before scaling is turned on.
  if (text_scale_ == 0) text_scale_ = Get(transformation, &IDisplayTransformation::get_MapScale);
  return S_OK;
}

HRESULT TextElement::get_XOffset(double* offset) {
  return AnswerOverridden(offset, overrides_.x_offset, symbol_, &ITextSymbolOffsets::get_XOffset);
}

HRESULT TextElement::get_YOffset(double* offset) {
  return AnswerOverridden(offset, overrides_.y_offset, symbol_, &ITextSymbolOffsets::get_YOffset);
}

HRESULT TextElement::get_VerticalAlignment(quorTextVerticalAlignment* alignment) {
  return AnswerOverridden(alignment, overrides_.vertical_alignment, symbol_, &ITextSymbol::get_VerticalAlignment);
}

HRESULT TextElement::get_HorizontalAlignment(quorTextHorizontalAlignment* alignment) {
  return AnswerOverridden(alignment, overrides_.horizontal_alignment, symbol_, &ITextSymbol::get_HorizontalAlignment);
}

// Unlike putref_Symbol, keeps the caller's symbol without cloning it and leaves the overrides in
// force.
HRESULT TextElement::SetSymbol(LONG symbol_id, ISymbol* symbol) {
  RETURN_IF_NULL(symbol);
  const auto shared = As<ITextSymbol>(symbol);
  if (!shared) return E_INVALIDARG;
  symbol_id_ = symbol_id;
  return Store(symbol_, shared);
}

HRESULT TextElement::get_PartCount(LONG* count) {
  return Answer(count, Get(Parts(), &IGeometryCollection::get_GeometryCount));
}

HRESULT TextElement::get_Part(LONG index, IElement** part) try {
  RETURN_IF_NULL(part);
  *part = nullptr;
  const auto place = Get(Parts(), &IGeometryCollection::get_Geometry, index);
  if (!place) return E_INVALIDARG;

  const auto piece = Make<TextElement>();
  piece->reference_ = reference_;
  piece->reference_scale_ = reference_scale_;
  // Copied straight across, because put_ScaleText would work the scale out from the piece's own
  // display_, which isn't set here.
  piece->scale_text_ = scale_text_;
  piece->text_scale_ = text_scale_;
  // The overrides are already applied to this symbol, so the piece's own overrides_ stay empty.
  piece->symbol_ = ResolvedSymbol();
  const auto path = Get(As<ITextSymbolFormat>(piece->symbol_), &ITextSymbolFormat::get_TextPath);
  // With a text path, the piece gets its share of the text without tags; with none, it carries the
  // whole text.
  piece->text_ = path ? Get(path, &ITextPath::GetPiece, BString{WithoutTags(text_)}, index) : text_;
  RETURN_IF_FAILED(piece->putref_Geometry(place));
  return Answer(part, piece);
}
CATCH_RETURN()

// A leader lies in map coordinates too.
HRESULT TextElement::Project(ISpatialReference* reference) {
  RETURN_IF_FAILED(SymbolElement::Project(reference));
  const auto leader = Get(CalloutOf(symbol_), &ILeaderCallout::get_LeaderGeometry);
  if (!leader) return S_OK;
  RETURN_IF_FAILED(leader->Project(reference));
  const auto own = CloneOf(symbol_);  // The symbol may be shared.
  const auto callout = CalloutOf(own);
  RETURN_IF_FAILED(callout ? callout->putref_LeaderGeometry(leader) : E_FAIL);
  return Store(symbol_, own);
}

void TextElement::WriteContent(StreamWriter& out) const {
  out.Object(geometry_).Text(text_).Object(symbol_).Long(symbol_id_).Bool(scale_text_).Double(text_scale_);
  overrides_.Write(out);
}

void TextElement::ReadContent(StreamReader& in) {
  in.Object(geometry_).Text(text_).Object(symbol_).Long(symbol_id_).Bool(scale_text_).Double(text_scale_);
  overrides_.Read(in);
}

ComPtr<ISymbol> TextElement::DrawingSymbol() const {
  const auto symbol = ResolvedSymbol();
  if (symbol) symbol->put_Text(BString{text_});
  return As<ISymbol>(symbol);
}

ComPtr<ITextSymbol> TextElement::ResolvedSymbol() const {
  const auto copy = CloneOf(symbol_);
  overrides_.ApplyTo(copy);
  return copy;
}

ComPtr<IGeometryCollection> TextElement::Parts() const { return As<IGeometryCollection>(As<IGeometryBag>(geometry_)); }

}  // namespace quor::host
