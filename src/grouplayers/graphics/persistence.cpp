// The stream of a composite graphics layer, which holds its sub-layers' records.
#include "grouplayers/graphics/composite_graphics_layer.h"
#include "orlan/or_fail.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {3, 6};

/// The stream version that brought each field.
enum Since : SHORT { kReferenceScale = 2, kSpatialReference = 3, kDescription = 4, kLastScales = 5 };

/// The element itself, its substitute in an older document, or null.
ComPtr<IUnknown> FormForDocument(IElement* element, quorTelvarVersion version) {
  // An element without this interface counts as fit for every version. The conversion may yield
  // null, and SaveElements then leaves the element out.
  const auto support = As<IDocumentVersionSupport>(element);
  if (!support || Get(support, &IDocumentVersionSupport::IsSupportedAtVersion, version)) return element;
  return Get(support, &IDocumentVersionSupport::ConvertToSupportedObject, version);
}

void SaveElements(StreamWriter& out, const ElementList& elements) {
  // The count precedes the elements, but how many have a form for this version is known only
  // afterwards. Its position is kept so that it can be corrected.
  ULONGLONG count_position = 0;
  out.Then([&] { return StrmUtil::FindCurPos(out.Stream(), count_position); }).Count(elements.size());
  const quorTelvarVersion version = out.DocumentVersion();
  size_t written = 0;
  for (const auto& element : elements) {
    if (const auto form = FormForDocument(element, version)) {
      out.Object(form);
      ++written;
    }
  }
  // If two of five elements had no form, the count still says 5 and is overwritten with 3.
  // Otherwise a reader would take the data that follows for elements.
  if (written == elements.size()) return;
  out.Then([&] { return StrmUtil::UpdateValue(out.Stream(), count_position, static_cast<LONG>(written)); });
}

}  // namespace

// The list index and the follow flag stand twice in the stream; readers of every version expect both.
HRESULT CompositeGraphicsLayer::Save(IStream* stream, BOOL clear_dirty) try {
  RETURN_IF_NULL(stream);
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  if (!out.Ok()) return E_FAIL;
  // The own list comes first and is counted too, so two sub-layers give 3. Loading pairs lists and
  // sub-layer records by position, so both loops must run in the same order.
  out.Count(sub_layers_.size() + 1);
  SaveElements(out, elements_.lists.Elements(kOwnList));
  for (const auto& layer : sub_layers_) SaveElements(out, elements_.lists.Elements(layer->List()));

  SaveSharedFields(out.Text(settings_.name), settings_);
  out.Long(kOwnList).Object(overflow_).Double(reference_scale_).Long(kOwnList);
  out.Count(sub_layers_.size());
  for (const auto& layer : sub_layers_) layer->SaveRecord(out);
  out.Long(follows_associated_).Object(associated_).Object(elements_.spatial_reference);
  // At version 3 the stream ends with the spatial reference, while at version 6 these three fields
  // follow.
  if (out.Version() >= kLastScales) {
    out.Text(settings_.description).Double(settings_.last_minimum_scale).Double(settings_.last_maximum_scale);
  }
  return out.Ok() ? S_OK : E_FAIL;  // for any write that failed
}
CATCH_RETURN()

void GraphicsSubLayer::SaveRecord(StreamWriter& out) const {
  // LoadRecord reads in this same order. The elements are not part of the record, since they were
  // written earlier with the other lists.
  SaveSharedFields(out.Text(settings_.name).Object(associated_), settings_);
  out.Object(overflow_).Double(reference_scale_);
}

HRESULT CompositeGraphicsLayer::Load(IStream* stream) try {
  RETURN_IF_NULL(stream);
  StreamReader in{stream, kStreamVersions};
  if (!in.Ok()) return E_FAIL;
  // A stream refused above leaves the layer as it was. From here on the former contents are given
  // up, even if the reading fails later.
  ReleaseSubLayers();
  elements_.ClearList(kAllElements);

  LoadElementLists(in);
  // Receives the stored list index only to carry the reader past it, since the own list is always
  // kOwnList.
  LONG own_list = 0;
  LoadSharedFields(in.Text(settings_.name), settings_);
  if (in.Long(own_list).Ok()) overflow_.Reset();  // a set that cannot be read leaves none
  LoadObjectOrFail(in, overflow_);
  if (in.Version() >= kReferenceScale) in.Double(reference_scale_).Long(own_list);
  LoadSubLayers(in);
  LoadClosingFields(in);
  // Tested only now, after LoadSubLayers has matched the number of lists to the sub-layers that
  // were really made.
  RETURN_IF_FAILED(in.Result());

  // The elements just read have not been bound to the display that was active before the load.
  if (const ComPtr<IDisplay> display = elements_.ActiveDisplay()) Activate(display);
  return S_OK;
}
CATCH_RETURN()

void CompositeGraphicsLayer::LoadElementLists(StreamReader& in) {
  DrawOrderLists& lists = elements_.lists;
  lists.SetListCount(kOwnList);
  in.List([&] {
    const int list = lists.AddList();
    in.List([&] {
      ComPtr<IElement> element;
      LoadObjectOrFail(in, element);
      // An element that answers no geometry is dropped, but only after it has been read, so the
      // next one starts at the right place.
      if (Get(element, &IElement::get_Geometry)) lists.PushBack(list, element);
    });
  });
}

void CompositeGraphicsLayer::LoadSubLayers(StreamReader& in) {
  // Counts the own list and the sub-layers made so far: after two of them the next gets kOwnList +
  // 3. A record that yields null uses up no index.
  const auto next_list = [this] { return kOwnList + 1 + static_cast<int>(sub_layers_.size()); };
  in.List([&] {
    if (auto layer = GraphicsSubLayer::LoadRecord(in, elements_, next_list())) sub_layers_.push_back(std::move(layer));
  });
  // Whatever the two counts said, and however far the reading got.
  elements_.lists.SetListCount(next_list());
}

ComPtr<GraphicsSubLayer> GraphicsSubLayer::LoadRecord(StreamReader& in, ElementStore& store, int list) {
  String name;
  ComPtr<ILayer> associated;
  LoadObjectOrFail(in.Text(name), associated);
  if (!in.Ok()) return nullptr;  // a record that breaks off before its fields makes no sub-layer
  // The constructor needs the name and the associated layer, which is why these two are read ahead
  // of the shared fields.
  auto layer = Make<GraphicsSubLayer>(store, list, name, associated);
  layer->LoadSharedFields(in, layer->settings_);
  LoadObjectOrFail(in, layer->overflow_);
  if (in.Version() >= kReferenceScale) in.Double(layer->reference_scale_);
  return in.Ok() ? layer : nullptr;
}

void CompositeGraphicsLayer::LoadClosingFields(StreamReader& in) {
  OrFail(in.Long(follows_associated_), [&](StreamReader& rest) {
    const SHORT version = rest.Version();
    rest.Object(associated_);
    if (version >= kSpatialReference) rest.Object(elements_.spatial_reference);
    if (version >= kDescription) rest.Text(settings_.description);
    // Only version 4 has this value after the description, and it is read just to get past it.
    if (SHORT dropped = 0; version == kDescription) rest.Short(dropped);
    if (version >= kLastScales) rest.Double(settings_.last_minimum_scale).Double(settings_.last_maximum_scale);
  });
}

}  // namespace quor::plotra
