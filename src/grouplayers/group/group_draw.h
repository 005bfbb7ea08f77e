#pragma once

#include "grouplayers/group/draw_list.h"
#include "grouplayers/group/effects.h"
#include "plotra/export_info.h"
#include "plotra/host/system.h"
#include "qvcore/error_info.h"
#include "qvcore/services.h"

namespace quor::plotra {

/// One call of a group's Draw.
class GroupDraw {
 public:
  /// What the draw needs of its group.
  struct Group {
    const String& name;
    const GroupChildren& children;
    const GroupEffects& effects;
    LayerMasking& masking;
    ISpatialReference* spatial_reference;
    IDrawTimer* timer;  ///< may be null
    bool use_symbol_levels;
    LONG map_level;
  };

  GroupDraw(const Group& group, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel);

  /// S_OK, or the failure of the last child that failed, whose name is then the source of the error information.
  HRESULT Run();

 private:
  // Both answer whether the draw goes on.
  bool DrawEntryWithRecords(const DrawEntry& entry);
  bool DrawMasked(ILayer* child);

  void DrawChild(ILayer* child, const String& name);
  HRESULT DrawLogged(ILayer* child, const String& name);
  void ShowStatus(const String& name) const;

  bool Geography() const { return phase_ == quorDrawPhase::Geography; }
  LONG StartTimer() const { return Get(group_.timer, &IDrawTimer::StartTimer); }
  double StopTimer(LONG timer) const { return Get(group_.timer, &IDrawTimer::ReadTimer, timer); }
  /// The time that logging takes is left out of the enclosing timers.
  void LogUntimed(LONG code, double seconds, const String& text) const;

  // What the first key is compared with. A map level of this value, handed to every child, starts no group record.
  static constexpr LONG kNoGroupKeyYet = -100;

  Group group_;
  quorDrawPhase phase_;
  IDisplay* display_;
  ITrackCancel* cancel_;
  ComPtr<IStatusSink> status_;
  double scale_;
  ComPtr<IExportInfoGenerator> export_;
  bool group_records_ = false;
  bool layer_records_ = false;
  LONG last_group_key_ = kNoGroupKeyYet;
  ServerLogger logger_;
  HRESULT result_ = S_OK;
  ErrorCollectionHelper error_;
};

}  // namespace quor::plotra
