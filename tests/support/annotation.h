// Classes of coverage annotation, and layers over them. The builders throw when the host or the library refuses.
#pragma once

#include <string_view>
#include <vector>

#include "plotra/corvel.h"
#include "plotra/coverage_annotation.h"
#include "plotra/host/annotation_feature.h"
#include "tests/support/data.h"

namespace quor::test {

using AnnotationRecord = CoverageAnnotationRecord;

/// A text of level 1 and symbol 1, 10 units high, left on the baseline, placed as a whole on `points`.
AnnotationRecord MakeRecord(std::string_view text, const std::vector<WKSPoint>& points);

/// As MakeFeatureClass, for annotation.
ComPtr<IFeatureClass> MakeAnnotationClass(IWorkspace* workspace, TableSpec spec,
                                          const std::vector<AnnotationRecord>& records = {});
/// "annotation.towns", in a new database in memory.
ComPtr<IFeatureClass> MakeAnnotationClass(const std::vector<AnnotationRecord>& records = {},
                                          ISpatialReference* reference = nullptr);
/// `shape`, if given, replaces the one that the record brings.
void AddAnnotation(IFeatureClass* feature_class, const AnnotationRecord& record, IGeometry* shape = nullptr);
AnnotationRecord RecordOf(IFeatureClass* feature_class, ObjectID id);

/// A new CoverageAnnotationLayer, bound to the class and named after it.
ComPtr<ICorvel> AnnotationLayerOver(IFeatureClass* feature_class);

}  // namespace quor::test
