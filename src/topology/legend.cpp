/*
 * Numbers the legend groups without gaps, although some categories may have no renderer. The list
 * of shown categories is built anew in each call, so a renderer that is set or removed between two
 * calls can shift the indexes.
 */
#include "topology/legend.h"

#include <vector>

#include "resources/strings.h"
#include "topology/topology_layer.h"

namespace quor::plotra::topology {
namespace {

// Indexed by category, so the order has to follow the category numbers, or a group gets another's
// title.
constexpr StringId kTitles[kCategoryCount] = {
    StringId::AreaErrors,     StringId::LineErrors,      StringId::PointErrors, StringId::AreaExceptions,
    StringId::LineExceptions, StringId::PointExceptions, StringId::DirtyAreas,
};

// The position is the legend index and the value is the category: with renderers for 0, 2 and 6
// alone, index 1 gives category 2, and index 3 is out of range.
std::vector<LONG> ShownOf(const Categories& categories) {
  std::vector<LONG> shown;
  for (LONG category = 0; category < kCategoryCount; ++category) {
    if (categories.Renderers()[category]) shown.push_back(category);
  }
  return shown;
}

}  // namespace

HRESULT Legend::get_LegendGroupCount(LONG* count) try { return Answer(count, ShownOf(layer_.categories).size()); }
CATCH_RETURN()

HRESULT Legend::get_LegendGroup(LONG index, ILegendGroup** group) try {
  RETURN_IF_FAILED(Answer(group, nullptr));
  const std::vector<LONG> shown = ShownOf(layer_.categories);
  if (!HasIndex(shown, index)) return DISP_E_BADINDEX;
  const LONG category = shown[index];
  const auto first = Get(As<ILegendInfo>(layer_.categories.Renderers()[category]), &ILegendInfo::get_LegendGroup, 0);
  if (!first) return E_FAIL;
  first->put_Heading(BString{Text(kTitles[category])});
  return Answer(group, first);
}
CATCH_RETURN()

HRESULT Legend::get_LegendItem(IUnknown** item) {
  RETURN_IF_FAILED(Answer(item, nullptr));
  return E_NOTIMPL;
}

IUnknown* Legend::CountedLayer() { return layer_.Inner(); }

}  // namespace quor::plotra::topology
