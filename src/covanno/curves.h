#pragma once
// More points for a text that follows a curve, and fewer for one that has to fit a record.

#include "covanno/workbench.h"

namespace quor::plotra::covanno {

/// Replaces the inner points of `line` by samples, `step` apart, of a smooth curve through them, gathered on `spline`,
/// which is empty before and after. A line that would need a great many is sampled more thinly.
void ResampleCurvedTextLine(const WorkingLine& line, const WorkingLine& spline, double step);

/// Simplifies a curve, in the coordinates of `reference`, until it has at most `limit` points. A line of many parts may
/// keep more, and so may whatever is no curve or has no finite length.
void LimitLineVertices(IPointCollection* line, LONG limit, ISpatialReference* reference);

}  // namespace quor::plotra::covanno
