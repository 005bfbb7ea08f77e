#include "companions/edit_template_factory.h"

#include "companions/edit_template.h"
#include "orlan/layer_types.h"
#include "resources/strings.h"

namespace quor::plotra {
namespace {

String TypeName(LayerTypes::Type type) {
  switch (type) {
    case LayerTypes::Type::Point: return Text(StringId::PointTemplate);
    case LayerTypes::Type::Multipoint: return Text(StringId::MultipointTemplate);
    case LayerTypes::Type::Line: return Text(StringId::LineTemplate);
    case LayerTypes::Type::Polygon: return Text(StringId::PolygonTemplate);
    case LayerTypes::Type::Multipatch: return Text(StringId::MultipatchTemplate);
    case LayerTypes::Type::Dimension: return Text(StringId::DimensionTemplate);
    case LayerTypes::Type::Annotation: return Text(StringId::AnnotationTemplate);
    default: return {};
  }
}

}  // namespace

HRESULT EditTemplateFactory::Generate(BSTR name, ILayer* layer, IEditTemplate** edit_template) try {
  RETURN_IF_NULL(edit_template);
  const auto made = Make<CEditTemplate>(name, layer);
  RETURN_IF_FAILED(Answer(edit_template, made));
  if (layer) made->put_TypeName(BString{TypeName(LayerTypes::DetermineType(layer))});
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra
