// The event connectors through which layers listen to workspaces, feature classes and other layers.
#pragma once

#include "plotra/events.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "plotra/host/workspace.h"
#include "qvcore/connection_helper.h"

namespace quor::host {

// Turns each incoming workspace event into a Forward call with the same arguments. The connector
// adds no state and no filtering of its own; the connection itself is the business of
// ConnectionHelper.
struct WorkspaceEventsConnector final : Object<WorkspaceEventsConnector, ConnectionHelper<IWorkspaceEvents>> {
  static constexpr CLSID kClassID = CLSID_WorkspaceEventsConnector;

  HRESULT OnDatasetCreated(IDataset* dataset) override { return Forward(&IWorkspaceEvents::OnDatasetCreated, dataset); }
  HRESULT OnDatasetRenamed(IDataset* dataset, BSTR old_name, BSTR new_name) override {
    return Forward(&IWorkspaceEvents::OnDatasetRenamed, dataset, old_name, new_name);
  }
  // The method pointer must name the same event as the override. The compiler would not notice a
  // mix-up with OnDatasetCreated, because both take a single IDataset pointer.
  HRESULT OnDatasetDeleted(IDataset* dataset) override { return Forward(&IWorkspaceEvents::OnDatasetDeleted, dataset); }
};

// These events carry just the field's name, so a listener that needs the field has to look it up
// itself.
struct SchemaEventsConnector final : Object<SchemaEventsConnector, ConnectionHelper<IObjectClassSchemaEvents>> {
  static constexpr CLSID kClassID = CLSID_SchemaEventsConnector;

  HRESULT OnFieldAdded(BSTR name) override { return Forward(&IObjectClassSchemaEvents::OnFieldAdded, name); }
  HRESULT OnFieldDeleted(BSTR name) override { return Forward(&IObjectClassSchemaEvents::OnFieldDeleted, name); }
  HRESULT OnFieldAltered(BSTR name) override { return Forward(&IObjectClassSchemaEvents::OnFieldAltered, name); }
};

struct LayerEventsConnector final : Object<LayerEventsConnector, ConnectionHelper<ILayerEvents>> {
  static constexpr CLSID kClassID = CLSID_LayerEventsConnector;

  // The VARIANT_BOOL is passed on as it came, without a detour through bool.
  HRESULT VisibilityChanged(VARIANT_BOOL visible) override {
    return Forward(&ILayerEvents::VisibilityChanged, visible);
  }
};

}  // namespace quor::host
