// Small data for a renderer, and the calls that a layer would make on it.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "orlan/legend.h"
#include "orlan/renderer_levels.h"
#include "plotra/host/color.h"
#include "plotra/host/serialization.h"
#include "plotra/renderer.h"
#include "tests/support/data.h"
#include "tests/support/display.h"
#include "tests/support/registered_class.h"
#include "tests/support/test.h"

namespace quor::test {

/// Points at (10, 10), (20, 10) and so on, one for each row of values. Their IDs count from 1.
inline ComPtr<IFeatureClass> PointsWith(std::vector<FieldSpec> fields, RowList rows) {
  double x = 0;
  for (RowValues& values : rows) values.insert(values.begin(), MakePoint(x += 10, 10));
  return MakeFeatureClass(L"points", std::move(fields), rows);
}

/// A cursor that fetches the shape and what the renderer asks for, and nothing else.
inline ComPtr<IFeatureCursor> CursorFor(IUnknown* renderer, IFeatureClass* features) {
  const auto filter = Create<IQueryFilter>(CLSID_QueryFilter);
  filter->put_FieldList(BString{Get(features, &IFeatureClass::get_GeometryFieldName)});
  EXPECT_OK(As<IFeatureRenderer>(renderer)->PrepareFilter(features, filter));
  return Get(features, &IFeatureClass::Search, filter, VARIANT_TRUE);
}

inline ComPtr<RecordingDisplay> Rendered(IUnknown* renderer, IFeatureClass* features) {
  auto display = Make<RecordingDisplay>();
  EXPECT_OK(
      As<IFeatureRenderer>(renderer)->Draw(CursorFor(renderer, features), quorDrawPhase::Geography, display, nullptr));
  return display;
}

/// The clause of each class must find exactly the features that are drawn in its colour, and all of them together every
/// feature.
inline void ExpectClausesFindWhatIsDrawn(IUnknown* renderer, IFeatureClass* features,
                                         const std::vector<COLORREF>& class_colors) {
  std::map<COLORREF, std::multiset<double>> drawn;
  for (const auto& call : Rendered(renderer, features)->Drawn()) drawn[call.Color()].insert(call.Bounds().xmin);

  const auto table = As<ITable>(features);
  LONGLONG total = 0;
  for (LONG i = 0; HasIndex(class_colors, i); ++i) {
    const String clause = Get(As<IRendererClasses>(renderer), &IRendererClasses::get_WhereClause, i, table);
    std::multiset<double> found;
    for (const ObjectID id : IdsOf(features, Where(clause))) {
      found.insert(Get(Get(FeatureOf(features, id), &IFeature::get_Shape), &IGeometry::QueryBounds).xmin);
    }
    EXPECT_EQ(found, drawn[class_colors[i]]) << ToUtf8(clause);
    total += std::ssize(found);
  }
  EXPECT_EQ(total, Get(table, &ITable::RowCount, nullptr));
}

inline std::vector<LONG> LevelsListedBy(IUnknown* renderer) { return LevelArrayOf(As<ILevelRenderer>(renderer)); }

/// Counts the features that meet `area` without clearing the counts first, and answers those of all legend classes.
inline std::vector<LONG> CountsIn(IUnknown* renderer, IFeatureClass* features, LONG mode, IGeometry* area) {
  const auto counting = As<IDynamicLegendRenderer>(renderer);
  counting->SetDynamicLegendState(mode, Make<RecordingImage>(), area);
  EXPECT_THAT(Rendered(renderer, features)->calls, IsEmpty());
  counting->ResetDynamicLegendState();
  std::vector<LONG> counts;
  for (const auto& legend_class : LegendClassesOf(As<ILegendInfo>(renderer))) {
    counts.push_back(Get(As<IDynamicLegendClass>(legend_class), &IDynamicLegendClass::get_Count));
  }
  return counts;
}

inline String XmlOf(IUnknown* object, const wchar_t* document_namespace = nullptr) {
  String xml;
  EXPECT_OK(Create<IXMLSerializer>(CLSID_XMLSerializer)
                ->WriteToString(object, document_namespace ? BString{document_namespace} : BString{}, xml.Put()));
  return xml;
}

inline HRESULT ReadXml(const String& xml, ComPtr<IUnknown>& object) {
  return Create<IXMLSerializer>(CLSID_XMLSerializer)->ReadFromString(BString{xml}, object.Put());
}

template <class I>
ComPtr<I> ThroughXml(const ComPtr<I>& object, const wchar_t* document_namespace = nullptr) {
  ComPtr<IUnknown> copy;
  EXPECT_OK(ReadXml(XmlOf(object, document_namespace), copy));
  return As<I>(copy);
}

inline constexpr quorTelvarVersion kDocumentVersions[] = {quorTelvarVersion0, quorTelvarVersion1, quorTelvarVersion2,
                                                          quorTelvarVersion3, quorTelvarVersion4, quorTelvarVersion5,
                                                          quorTelvarVersion6};

/// A transparency filter that logs what it is told ("255") and asked ("?"). Once in use it stops answering its
/// interface, so that a display that installs it cannot read it, and the log holds the renderer's calls alone.
class LoggedTransparency final : public Object<LoggedTransparency, ITransparencyDisplayFilter> {
 public:
  explicit LoggedTransparency(StringArray& log) : log_(log) {}

  HRESULT put_Transparency(short alpha) override {
    log_.push_back(std::to_wstring(alpha));
    in_use_ = true;
    return Store(alpha_, alpha);
  }
  HRESULT get_Transparency(short* alpha) override {
    log_.push_back(L"?");
    in_use_ = true;
    return Answer(alpha, alpha_);
  }

  /// While it lives, the renderers make their transparency filters of this class.
  static RegisteredClass Register(StringArray& log) {
    return {CLSID_TransparencyDisplayFilter, [&log] { return As<IUnknown>(Make<LoggedTransparency>(log)); }};
  }

 private:
  IUnknown* FindInterface(REFIID iid) override {
    return in_use_ && iid == IID_ITransparencyDisplayFilter ? nullptr : Object::FindInterface(iid);
  }

  StringArray& log_;
  short alpha_ = 255;
  bool in_use_ = false;
};

/// The transparency of each filter that the display installed, in order.
template <class Display>
std::vector<LONG> FiltersSetOn(const Display& display) {
  std::vector<LONG> alphas;
  for (const auto& call : display->calls) {
    if (call.kind == DisplayCall::Kind::SetFilter) alphas.push_back(call.alpha);
  }
  return alphas;
}

/// Legend groups and classes, and colour ramps, that keep what they are told and log what a renderer calls on them,
/// all in one list. A group leaves out the walks through it (get_ClassCount, get_Class) and its flag. A class logs
/// under the order in which it was made ("c0.put_Label(<= 1)"). While the log lives, the renderers make their legend
/// objects of these classes.
class HostLog {
 public:
  HostLog() = default;
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;

  /// The calls whose method, without its class and arguments, is among `methods`.
  StringArray Only(std::initializer_list<std::wstring_view> methods) const {
    StringArray chosen;
    for (const String& call : calls) {
      std::wstring_view method = call;
      method = method.substr(0, method.find(L'('));
      if (const auto dot = method.find(L'.'); dot != method.npos) method.remove_prefix(dot + 1);
      if (std::ranges::find(methods, method) != methods.end()) chosen.push_back(call);
    }
    return chosen;
  }

  /// A ramp of `ramp` that logs what it is asked, and its colours as they are handed out.
  ComPtr<IColorRamp> Logged(IColorRamp* ramp) { return Make<Ramp>(*this, ramp); }

  StringArray calls;
  /// Whether the groups log `get_Class` too; most tests look past it.
  bool logs_class_fetches = false;

 private:
  class Class final : public Object<Class, ILegendClass> {
   public:
    Class(HostLog& log, String name) : log_(log), name_(std::move(name)) {}
    HRESULT get_Symbol(ISymbol** symbol) override { return Log(L"get_Symbol"), Answer(symbol, symbol_); }
    HRESULT putref_Symbol(ISymbol* symbol) override { return Log(L"putref_Symbol"), Store(symbol_, symbol); }
    HRESULT get_Label(BSTR* label) override { return Log(L"get_Label"), Answer(label, label_); }
    HRESULT put_Label(BSTR label) override { return Log(L"put_Label(" + String{label} + L")"), Store(label_, label); }
    HRESULT get_Description(BSTR* text) override { return Log(L"get_Description"), Answer(text, description_); }
    HRESULT put_Description(BSTR text) override {
      return Log(L"put_Description(" + String{text} + L")"), Store(description_, text);
    }

   private:
    void Log(const String& call) { log_.calls.push_back(name_ + L"." + call); }

    HostLog& log_;
    const String name_;
    ComPtr<ISymbol> symbol_;
    String label_;
    String description_;
  };

  class Group final : public Object<Group, ILegendGroup> {
   public:
    explicit Group(HostLog& log) : log_(log) {}
    HRESULT get_Heading(BSTR* heading) override { return Log(L"get_Heading"), Answer(heading, heading_); }
    HRESULT put_Heading(BSTR heading) override {
      return Log(L"put_Heading(" + String{heading} + L")"), Store(heading_, heading);
    }
    HRESULT get_GroupFlag(VARIANT_BOOL* flag) override { return Answer(flag, flag_); }
    HRESULT put_GroupFlag(VARIANT_BOOL flag) override { return Store(flag_, flag); }
    HRESULT get_ClassCount(LONG* count) override { return Answer(count, classes_.size()); }
    HRESULT get_Class(LONG index, ILegendClass** legend_class) override {
      if (log_.logs_class_fetches) Log(L"get_Class(" + std::to_wstring(index) + L")");
      RETURN_IF_NULL(legend_class);
      return HasIndex(classes_, index) ? Answer(legend_class, classes_[index]) : E_INVALIDARG;
    }
    HRESULT AddClass(ILegendClass* legend_class) override {
      return InsertAt(static_cast<LONG>(classes_.size()), legend_class, L"AddClass");
    }
    HRESULT InsertClass(LONG index, ILegendClass* legend_class) override {
      return InsertAt(index, legend_class, L"InsertClass(" + std::to_wstring(index) + L")");
    }
    HRESULT RemoveClass(LONG index) override {
      Log(L"RemoveClass(" + std::to_wstring(index) + L")");
      if (!HasIndex(classes_, index)) return E_INVALIDARG;
      classes_.erase(classes_.begin() + index);
      return S_OK;
    }
    HRESULT ClearClasses() override { return Log(L"ClearClasses"), classes_.clear(), S_OK; }

   private:
    HRESULT InsertAt(LONG index, ILegendClass* legend_class, const String& call) {
      Log(call);
      RETURN_IF_NULL(legend_class);
      if (index < 0 || index > std::ssize(classes_)) return E_INVALIDARG;
      classes_.emplace(classes_.begin() + index, legend_class);
      return S_OK;
    }
    void Log(const String& call) { log_.calls.push_back(call); }

    HostLog& log_;
    String heading_;
    VARIANT_BOOL flag_ = VARIANT_TRUE;
    std::vector<ComPtr<ILegendClass>> classes_;
  };

  class Colors final : public Object<Colors, IEnumColors> {
   public:
    Colors(HostLog& log, IEnumColors* colors) : log_(log), colors_(colors) {}
    HRESULT Next(IColor** color) override { return log_.calls.push_back(L"Next"), colors_->Next(color); }
    HRESULT Reset() override { return log_.calls.push_back(L"Reset"), colors_->Reset(); }

   private:
    HostLog& log_;
    ComPtr<IEnumColors> colors_;
  };

  class Ramp final : public Object<Ramp, IColorRamp> {
   public:
    Ramp(HostLog& log, IColorRamp* ramp) : log_(log), ramp_(ramp) {}
    HRESULT put_Size(LONG size) override {
      return Log(L"put_Size(" + std::to_wstring(size) + L")"), ramp_->put_Size(size);
    }
    HRESULT get_Size(LONG* size) override { return Log(L"get_Size"), ramp_->get_Size(size); }
    HRESULT CreateRamp(VARIANT_BOOL* created) override { return Log(L"CreateRamp"), ramp_->CreateRamp(created); }
    HRESULT get_Color(LONG index, IColor** color) override {
      return Log(L"get_Color(" + std::to_wstring(index) + L")"), ramp_->get_Color(index, color);
    }
    HRESULT get_Colors(IEnumColors** colors) override {
      Log(L"get_Colors");
      ComPtr<IEnumColors> inner;
      RETURN_IF_FAILED(ramp_->get_Colors(inner.Put()));
      return Answer(colors, Make<Colors>(log_, inner));
    }

   private:
    void Log(const String& call) { log_.calls.push_back(call); }

    HostLog& log_;
    ComPtr<IColorRamp> ramp_;
  };

  int made_ = 0;
  RegisteredClass classes_{CLSID_LegendClass,
                           [this] { return As<IUnknown>(Make<Class>(*this, L"c" + std::to_wstring(made_++))); }};
  RegisteredClass groups_{CLSID_LegendGroup, [this] { return As<IUnknown>(Make<Group>(*this)); }};
};

/// A cursor that answers a given result in place of some of its fetches, which count from 0.
class FaultyCursor final : public Object<FaultyCursor, IFeatureCursor> {
 public:
  FaultyCursor(IFeatureCursor* cursor, std::map<int, HRESULT> faults) : cursor_(cursor), faults_(std::move(faults)) {}

  HRESULT FindField(BSTR name, LONG* index) override { return cursor_->FindField(name, index); }
  HRESULT get_Fields(IFields** fields) override { return cursor_->get_Fields(fields); }
  HRESULT InsertFeature(IFeatureBuffer* buffer, VARIANT* id) override { return cursor_->InsertFeature(buffer, id); }
  HRESULT NextFeature(IFeature** feature) override {
    const auto fault = faults_.find(fetches++);
    return fault == faults_.end() ? cursor_->NextFeature(feature) : fault->second;
  }

  int fetches = 0;

 private:
  ComPtr<IFeatureCursor> cursor_;
  std::map<int, HRESULT> faults_;
};

}  // namespace quor::test
