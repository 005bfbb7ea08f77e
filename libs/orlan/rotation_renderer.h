#pragma once

#include "orlan/features.h"
#include "orlan/saved_marker_values.h"
#include "plotra/renderer.h"
#include "qvcore/object.h"

namespace quor {

/// The mix-in of a renderer that turns markers by the value of a field.
class RotationRenderer : public Implements<IRotationRenderer, IRotationRenderer2> {
 public:
  HRESULT get_RotationField(BSTR* name) override { return Answer(name, field_); }
  HRESULT put_RotationField(BSTR name) override;
  HRESULT get_RotationType(quorSymbolRotationType* type) override { return Answer(type, type_); }
  HRESULT put_RotationType(quorSymbolRotationType type) override { return Store(type_, type); }

  HRESULT get_SymbolRotation3DFlags(LONG* flags) override { return Answer(flags, flags_); }
  HRESULT put_SymbolRotation3DFlags(LONG flags) override { return Store(flags_, flags); }

  bool Rotates() const { return (flags_ & kRotateInMapPlane) != 0 && !field_.empty(); }

  /// Turns `marker` for the feature, from the angle it had before its first turn, until ResetAngles.
  void RotateSymbol(IFeature* feature, IMarkerSymbol* marker);
  void ResetAngles(IMarkerSymbol* marker) { angles_.Restore(marker); }
  /// Turns a copy of `marker` in the same way, for good.
  void RotateCopy(IFeature* feature, IMarkerSymbol* marker, IMarkerSymbol* copy) const;

 protected:
  HRESULT PrepareRotation(IFeatureClass* feature_class, IQueryFilter* filter);
  void AssignSymbolRotation3DDefaults();

  /// The field and the type, which are all that older streams hold.
  HRESULT SaveLegacyRotationFieldAndType(IStream* stream) const;
  HRESULT LoadLegacyRotationFieldAndType(IStream* stream);
  /// The flags, which follow them in newer streams.
  HRESULT SaveRotation(IStream* stream) const;
  HRESULT LoadRotation(IStream* stream);

 private:
  double TurnFor(IFeature* feature) const;

  String field_;
  LONG field_index_ = kNoField;
  quorSymbolRotationType type_ = quorSymbolRotationType::Geographic;
  LONG flags_ = 0;
  SavedMarkerValues<&IMarkerSymbol::get_Angle, &IMarkerSymbol::put_Angle> angles_;
};

}  // namespace quor
