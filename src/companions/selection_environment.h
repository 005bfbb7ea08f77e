/*
 * Keeps the settings for selecting features in plain fields and exposes them as COM property pairs
 * spread over several interfaces. Each getter hands a field to Answer and each setter hands the
 * new value to Store, so the fields are the only state that the interfaces share. No setter
 * touches another setting, so the properties can be set in any order.
 */
#pragma once

#include "plotra/class_ids.h"
#include "plotra/host/color.h"
#include "plotra/selection_environment.h"
#include "qvcore/clone.h"

namespace quor::plotra {

class SelectionEnvironment final
    : public Object<SelectionEnvironment, ISelectionEnvironment, ISelectionEnvironmentThreshold,
                    ISelectionEnvironmentStorage, ISelectionEnvironmentLayer, AlwaysDirty,
                    SupportedFrom<IDocumentVersionSupport>, ISelectionEnvironmentSymbols> {
 public:
  static constexpr CLSID kClassID = CLSID_SelectionEnvironment;
  static constexpr const wchar_t* kClassName = L"SelectionEnvironment";

  SelectionEnvironment();

  // ISelectionEnvironment
  HRESULT get_Choice1(LONG* choice) override { return Answer(choice, choice1_); }
  HRESULT put_Choice1(LONG choice) override { return Store(choice1_, choice); }
  HRESULT get_Amount1(double* amount) override { return Answer(amount, amount1_); }
  HRESULT put_Amount1(double amount) override { return Store(amount1_, amount); }
  HRESULT get_Choice2(LONG* choice) override { return Answer(choice, choice2_); }
  HRESULT put_Choice2(LONG choice) override { return Store(choice2_, choice); }
  HRESULT get_Amount2(double* amount) override { return Answer(amount, amount2_); }
  HRESULT put_Amount2(double amount) override { return Store(amount2_, amount); }
  HRESULT get_Choice3(LONG* choice) override { return Answer(choice, choice3_); }
  HRESULT put_Choice3(LONG choice) override { return Store(choice3_, choice); }
  HRESULT get_Amount3(double* amount) override { return Answer(amount, amount3_); }
  HRESULT put_Amount3(double amount) override { return Store(amount3_, amount); }
  HRESULT get_Choice4(LONG* choice) override { return Answer(choice, choice4_); }
  HRESULT put_Choice4(LONG choice) override { return Store(choice4_, choice); }
  HRESULT get_Choice5(LONG* choice) override { return Answer(choice, choice5_); }
  HRESULT put_Choice5(LONG choice) override { return Store(choice5_, choice); }
  HRESULT get_SelectionColor(IColor** color) override { return Answer(color, color_); }
  HRESULT putref_SelectionColor(IColor* color) override { return Store(color_, color); }

  // ISelectionEnvironmentThreshold
  HRESULT get_ThresholdEnabled(VARIANT_BOOL* enabled) override { return Answer(enabled, threshold_enabled_); }
  HRESULT put_ThresholdEnabled(VARIANT_BOOL enabled) override { return Store(threshold_enabled_, enabled); }
  HRESULT get_Threshold(LONG* threshold) override { return Answer(threshold, threshold_); }
  // The one setter that checks its argument. A negative value is refused before Store is reached,
  // so the old one stays: after put_Threshold(-1) a new object still answers 2000. Zero is
  // accepted.
  HRESULT put_Threshold(LONG threshold) override { return threshold < 0 ? E_INVALIDARG : Store(threshold_, threshold); }

  // ISelectionEnvironmentStorage, ISelectionEnvironmentLayer and ISelectionEnvironmentSymbols
  HRESULT get_StorageFlag(VARIANT_BOOL* flag) override { return Answer(flag, storage_flag_); }
  HRESULT put_StorageFlag(VARIANT_BOOL flag) override { return Store(storage_flag_, flag); }
  HRESULT get_LayerFlag(VARIANT_BOOL* flag) override { return Answer(flag, layer_flag_); }
  HRESULT put_LayerFlag(VARIANT_BOOL flag) override { return Store(layer_flag_, flag); }
  HRESULT get_SymbolsFlag(VARIANT_BOOL* flag) override { return Answer(flag, symbols_flag_); }
  HRESULT put_SymbolsFlag(VARIANT_BOOL flag) override { return Store(symbols_flag_, flag); }

  // IPersistStream
  HRESULT Load(IStream* stream) override;
  // Has to write what Load reads, in the same order and with the same types, because an IStream
  // carries bytes without names.
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

  // IDocumentVersionSupport
  HRESULT ConvertToSupportedObject(quorTelvarVersion /*version*/, IUnknown** substitute) override {
    return Answer(substitute, nullptr);
  }

 private:
  static constexpr LONG kDefaultThreshold = 2000;

  LONG choice1_ = 1;
  double amount1_ = 0;
  LONG choice2_ = 1;
  double amount2_ = 0;
  LONG choice3_ = 1;
  double amount3_ = 0;
  LONG choice4_ = 0;
  LONG choice5_ = 3;
  // The one setting without a starting value in its declaration; a ComPtr begins as null.
  ComPtr<IColor> color_;
  // Kept apart from the number, so switching the threshold off and on again brings back the same
  // threshold_. VARIANT_TRUE is -1, so test these flags against VARIANT_FALSE and not against 1.
  VARIANT_BOOL threshold_enabled_ = VARIANT_TRUE;
  LONG threshold_ = kDefaultThreshold;
  VARIANT_BOOL storage_flag_ = VARIANT_TRUE;
  VARIANT_BOOL layer_flag_ = VARIANT_TRUE;
  VARIANT_BOOL symbols_flag_ = VARIANT_FALSE;
};

}  // namespace quor::plotra
