/*
 * Keeps four export switches for each thread and opens them to COM clients through an object
 * without state of its own. Every getter and setter goes to the ExportSettings of the calling
 * thread, so two ExportOptions objects on one thread answer alike, and a setting outlives the
 * object that made it. Another thread starts with its own settings, all off.
 */
#pragma once

#include "plotra/host/display.h"
#include "qvcore/object.h"

namespace quor::host {

/// Which comment records the layers of a thread write.
struct ExportSettings {
  bool groups = false;
  bool layers = false;
  bool attributes = false;
  bool hyperlinks = false;

  // Made at the first call on a thread and destroyed when that thread ends, so the reference must
  // not outlive it.
  static ExportSettings& OfThread() {
    thread_local ExportSettings settings;
    return settings;
  }
};

class ExportOptions final : public Object<ExportOptions, IExportOptions, IExportRecordOptions> {
 public:
  static constexpr const CLSID& kClassID = CLSID_ExportOptions;
  static constexpr const wchar_t* kClassName = L"ExportOptions";

  HRESULT get_ExportGroups(VARIANT_BOOL* wanted) override { return Answer(wanted, Settings().groups); }
  HRESULT put_ExportGroups(VARIANT_BOOL wanted) override { return Store(Settings().groups, wanted); }
  HRESULT get_ExportAttributes(VARIANT_BOOL* wanted) override { return Answer(wanted, Settings().attributes); }
  HRESULT put_ExportAttributes(VARIANT_BOOL wanted) override { return Store(Settings().attributes, wanted); }
  HRESULT get_ExportHyperlinks(VARIANT_BOOL* wanted) override { return Answer(wanted, Settings().hyperlinks); }
  HRESULT put_ExportHyperlinks(VARIANT_BOOL wanted) override { return Store(Settings().hyperlinks, wanted); }

  // A second name for the groups switch: putting GroupRecords also changes what get_ExportGroups
  // answers.
  HRESULT get_GroupRecords(VARIANT_BOOL* wanted) override { return get_ExportGroups(wanted); }
  HRESULT put_GroupRecords(VARIANT_BOOL wanted) override { return put_ExportGroups(wanted); }
  HRESULT get_LayerRecords(VARIANT_BOOL* wanted) override { return Answer(wanted, Settings().layers); }
  HRESULT put_LayerRecords(VARIANT_BOOL wanted) override { return Store(Settings().layers, wanted); }

 private:
  static ExportSettings& Settings() { return ExportSettings::OfThread(); }
};

}  // namespace quor::host
