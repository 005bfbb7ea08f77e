#pragma once

#include "plotra/com.h"

struct IColor;

/// The selection settings of one thread: every creation of `SelectionEnvironment` on a thread answers the same object.
/// The numbered choices and amounts are the host's own. They are stored and persisted unchanged.
struct COM_INTERFACE(ISelectionEnvironment, IUnknown, "E3875B6F-D9F5-11D1-ADD4-080009EC732A") {
  virtual HRESULT get_Choice1(LONG* choice) = 0;
  virtual HRESULT put_Choice1(LONG choice) = 0;
  virtual HRESULT get_Amount1(double* amount) = 0;
  virtual HRESULT put_Amount1(double amount) = 0;
  virtual HRESULT get_Choice2(LONG* choice) = 0;
  virtual HRESULT put_Choice2(LONG choice) = 0;
  virtual HRESULT get_Amount2(double* amount) = 0;
  virtual HRESULT put_Amount2(double amount) = 0;
  virtual HRESULT get_Choice3(LONG* choice) = 0;
  virtual HRESULT put_Choice3(LONG choice) = 0;
  virtual HRESULT get_Amount3(double* amount) = 0;
  virtual HRESULT put_Amount3(double amount) = 0;
  virtual HRESULT get_Choice4(LONG* choice) = 0;
  virtual HRESULT put_Choice4(LONG choice) = 0;
  virtual HRESULT get_Choice5(LONG* choice) = 0;
  virtual HRESULT put_Choice5(LONG choice) = 0;
  /// The colour of the selected features of layers that have no selection colour of their own. Cyan at first; may be
  /// null.
  virtual HRESULT get_SelectionColor(IColor** color) = 0;
  virtual HRESULT putref_SelectionColor(IColor* color) = 0;
};

/// A count of selected features that the host treats as its limit: 2000 at first, and enabled.
struct COM_INTERFACE(ISelectionEnvironmentThreshold, IUnknown, "B7B1E910-F760-11D3-ADF3-00C04FA33A15") {
  virtual HRESULT get_ThresholdEnabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT put_ThresholdEnabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT get_Threshold(LONG* threshold) = 0;
  /// E_INVALIDARG for a negative count.
  virtual HRESULT put_Threshold(LONG threshold) = 0;
};

/// Whether a layer saves its selection with itself. True at first.
struct COM_INTERFACE(ISelectionEnvironmentStorage, IUnknown, "A231C0E1-0BDB-11D4-9FEA-00C04F6BC78E") {
  virtual HRESULT get_StorageFlag(VARIANT_BOOL* flag) = 0;
  virtual HRESULT put_StorageFlag(VARIANT_BOOL flag) = 0;
};

/// A flag that only the host reads. True at first.
struct COM_INTERFACE(ISelectionEnvironmentLayer, IUnknown, "DABAC83C-3313-11D4-9FF4-00C04F6BC78E") {
  virtual HRESULT get_LayerFlag(VARIANT_BOOL* flag) = 0;
  virtual HRESULT put_LayerFlag(VARIANT_BOOL flag) = 0;
};

/// Whether a layer that scales its symbols scales those of its selection too. False at first.
struct COM_INTERFACE(ISelectionEnvironmentSymbols, IUnknown, "94A0324E-499D-4886-AB4D-02560CCCBBF7") {
  virtual HRESULT get_SymbolsFlag(VARIANT_BOOL* flag) = 0;
  virtual HRESULT put_SymbolsFlag(VARIANT_BOOL flag) = 0;
};
