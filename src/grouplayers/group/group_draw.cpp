/*
 * Draws the children of a group for one phase, one entry of a draw list after the other. Run
 * builds the list, pushes the group's filter for the geography phase and sends each drawable entry
 * through DrawEntryWithRecords, DrawMasked and DrawChild, which add export records, masking, and
 * lent effects with logging. A false from the first two ends the loop, which is how a cancel
 * travels up. A child's failure does not end it, but is kept in result_ and error_ until Run
 * returns. Filter, masking and effects are taken back by scope guards, also on an early return.
 */
#include "grouplayers/group/group_draw.h"

#include "plotra/class_ids.h"
#include "plotra/corvel.h"
#include "plotra/host/symbol.h"
#include "resources/strings.h"

namespace quor::plotra {
namespace {

constexpr const wchar_t* kLogSource = L"GroupLayer.Draw";
constexpr LONG kLogMaskingPrepared = 103022;

struct LogLine {
  LONG code;
  StringId text;
};

struct LogLines {
  LogLine begin;
  LogLine end;
};

constexpr LogLines kLayerLines{{103000, StringId::LayerDrawBegins}, {103001, StringId::LayerDrawEnds}};
constexpr LogLines kGroupLines{{103002, StringId::GroupDrawBegins}, {103003, StringId::GroupDrawEnds}};

String StatusText(quorDrawPhase phase, const String& name) {
  switch (phase) {
    case quorDrawPhase::Geography: return Text(StringId::DrawingGeography, name);
    case quorDrawPhase::Annotation: return Text(StringId::DrawingAnnotation, name);
    case quorDrawPhase::Selection: return Text(StringId::DrawingSelection, name);
  }
  // A phase value outside the three cases gives an empty status text.
  return {};
}

// A layer may take its level through either interface or through both, so both are tried. Run
// calls this before the entry is drawn, because one layer can be listed under several keys.
void HandDownLevel(const DrawEntry& entry) {
  if (const auto level = As<IMapLevel>(entry.layer)) level->put_MapLevel(entry.key);
  if (const auto features = As<IGeoCorvel>(entry.layer)) features->put_CurrentMapLevel(entry.key);
}

}  // namespace

// `group` is copied, but its members are references and bare pointers, so this object must not
// outlive the Draw call that made it.
GroupDraw::GroupDraw(const Group& group, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel)
    : group_(group),
      phase_(phase),
      display_(display),
      cancel_(cancel),
      status_(Get(As<ITrackCancelStatus>(cancel), &ITrackCancelStatus::get_StatusSink)),
      scale_(Get(Get(display, &IDisplay::get_DisplayTransformation), &IDisplayTransformation::get_MapScale)) {
  const auto options = Create<IExportRecordOptions>(CLSID_ExportOptions);
  const bool groups = Get(options, &IExportRecordOptions::get_GroupRecords);
  const bool layers = Get(options, &IExportRecordOptions::get_LayerRecords);
  if (groups || layers) export_ = Create<IExportInfoGenerator>(CLSID_ExportInfoGenerator);
  // A null export_ makes both flags false, so testing a flag is enough before the generator is
  // used.
  group_records_ = export_ && groups && group.use_symbol_levels;
  layer_records_ = export_ && layers;
}

HRESULT GroupDraw::Run() {
  // The group sorts by symbol level only while it has not been given a level of its own. Once
  // map_level names a single level, only the list for that level is drawn.
  const bool by_levels = Geography() && group_.use_symbol_levels && group_.map_level == kAllDrawLevels;
  const LayerList children = group_.children.All();
  const DrawList list = by_levels ? ListByLevels(children) : ListAtLevel(children, group_.map_level);

  const auto stack = Geography() && group_.effects.Filter() ? As<IDisplayFilterStack>(display_) : nullptr;
  // Remembering the success keeps the pop matched to the push: a failed push must not take another
  // owner's filter off the stack.
  const bool pushed = stack && SUCCEEDED(stack->PushFilter(group_.effects.Filter()));
  const ScopeExit pop{[&] {
    if (pushed) stack->PopFilter();
  }};

  for (const DrawEntry& entry : list) {
    const LONG phases = Get(entry.layer, &ILayer::get_SupportedDrawPhases);
    // `phases` is a bit mask. A child that lacks this phase or is out of scale is passed over, and
    // the loop goes on.
    if (!(phases & static_cast<LONG>(phase_)) || !IsLayerVisibleAtScale(entry.layer, scale_)) continue;
    if (Geography()) HandDownLevel(entry);
    // A cancel leaves result_ as it is, so Run can return S_OK for a draw that was cut short.
    if (!DrawEntryWithRecords(entry)) break;
  }
  if (FAILED(result_)) error_.SetErrorInfo();
  return result_;
}

bool GroupDraw::DrawEntryWithRecords(const DrawEntry& entry) {
  if (layer_records_) export_->BeginLayer(display_, entry.layer);
  // Runs on the early returns below too, so that each BeginLayer gets its EndLayer.
  const ScopeExit end_layer{[this] {
    if (layer_records_) export_->EndLayer(display_);
  }};

  // Neighbouring entries with the same key share a group record: keys 0, 0, 1 begin one at the
  // first entry and one at the third.
  const bool new_level = group_records_ && entry.key != last_group_key_;
  if (new_level) export_->BeginGroup(display_, BString{group_.name});
  if (!DrawMasked(entry.layer)) return false;
  VARIANT_BOOL go_on = VARIANT_TRUE;
  // A failing Continue counts as a cancel, like a cleared go_on. Without a tracker the draw cannot
  // be cancelled here.
  if (cancel_ && (cancel_->Continue(&go_on) != S_OK || !go_on)) return false;
  if (new_level) {
    export_->BeginGroup(display_, BString{group_.name});  // exporters expect a second begin here, and no end
    last_group_key_ = entry.key;
  }
  return true;
}

bool GroupDraw::DrawMasked(ILayer* child) {
  const String name = Get(child, &ILayer::get_Name);
  VARIANT_BOOL go_on = VARIANT_TRUE;
  bool masked = false;
  // A cancel during the masking still gives back the display as it was.
  const ScopeExit cleanup{[&] {
    if (masked) group_.masking.CleanupMasking(child);
  }};
  if (Geography()) {
    const LONG timer = StartTimer();
    masked = group_.masking.MaskLayer(child, display_, group_.spatial_reference, cancel_, go_on);
    const double seconds = StopTimer(timer);  // also unmasked: a timer left running would stay on the stopwatch
    if (masked) {
      logger_.LogMessage(ServerLogger::kDrawLevel, kLogSource, kLogMaskingPrepared, seconds,
                         Text(StringId::MaskingPrepared, name));
    }
  }
  // If the masking was cancelled, the child is not drawn, and the false go_on ends the loop in
  // Run.
  if (go_on) DrawChild(child, name);
  return go_on;
}

void GroupDraw::DrawChild(ILayer* child, const String& name) {
  ShowStatus(name);
  // Lives until the function ends, so the child draws with the group's effects and gets its own
  // back even if the draw fails.
  const GroupEffects::Loan loan{group_.effects, child};
  const bool logged = Geography() && logger_.WillLog(ServerLogger::kDrawLevel);
  const HRESULT result = logged ? DrawLogged(child, name) : child->Draw(phase_, display_, cancel_);
  if (FAILED(result)) {
    // Kept off the thread until the end, or a later child that fails without a word would be blamed for it.
    error_ = ErrorCollectionHelper{String::Format(L"%s: ", name)};
    error_.AddError(TakeErrorDescription(), IID_ILayer);
    result_ = result;
  }
}

HRESULT GroupDraw::DrawLogged(ILayer* child, const String& name) {
  const LogLines& lines = Is<IGroupLayer>(child) ? kGroupLines : kLayerLines;
  LogUntimed(lines.begin.code, ServerLogger::kNotTimed, Text(lines.begin.text, name));
  // Started after the begin line is written, so that the cost of writing it is not counted as
  // drawing time.
  const LONG timer = StartTimer();
  const HRESULT result = child->Draw(phase_, display_, cancel_);
  // StopTimer is evaluated as an argument, thus before LogUntimed pauses the stopwatch.
  LogUntimed(lines.end.code, StopTimer(timer), Text(lines.end.text, name));
  return result;
}

void GroupDraw::ShowStatus(const String& name) const {
  constexpr LONG kMainPane = 0;
  if (status_) status_->SetMessage(kMainPane, BString{StatusText(phase_, name)});
}

void GroupDraw::LogUntimed(LONG code, double seconds, const String& text) const {
  // The same stopwatch times the draws around this call; pausing it keeps the writing of the log
  // out of their figures.
  if (group_.timer) group_.timer->Pause();
  logger_.LogMessage(ServerLogger::kDrawLevel, kLogSource, code, seconds, text);
  if (group_.timer) group_.timer->Resume();
}

}  // namespace quor::plotra
