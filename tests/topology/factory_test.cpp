/*
 * Checks how a layer factory turns a name into topology layers and, if prompting is allowed and
 * the user says yes, into layers of the participating classes as well. The name may be a
 * topology's, a feature dataset's or a proxy for either. Overlays forward to a real object but
 * replace a chosen part of it, such as what a name opens to, while other test objects supply
 * damaged classes and extension datasets. The fixture allows prompting, sets the button to be
 * pressed and records the messages, so each test reads the outcome from layer names, messages and
 * results.
 */
#include <stdexcept>

#include "host/data/dataset.h"
#include "orlan/layer_base.h"
#include "tests/support/logged_names.h"
#include "tests/support/registered_class.h"
#include "tests/topology/fixture.h"

namespace quor::test {
namespace {

/// Stands in for a host's object where a Disguise cannot: it answers `Parts` itself, and they lead on to all else that
/// the real one answers.
template <class... Parts>
class Overlay : public Object<Overlay<Parts...>, Parts...> {
 public:
  explicit Overlay(IUnknown* real) : real_(real) {}

  // The overlay's own interfaces win, and all others come from the real object. An interface
  // obtained that way belongs to the real object and does not lead back to the overlay.
  HRESULT InternalQueryInterface(REFIID iid, void** out) override {
    return SUCCEEDED(Unknown::InternalQueryInterface(iid, out)) ? S_OK : real_->QueryInterface(iid, out);
  }

 private:
  ComPtr<IUnknown> real_;
};

// A topology that can pretend to lie in another feature dataset and otherwise passes its calls on.
class TopologyOverlay final : public Overlay<ITopology> {
 public:
  explicit TopologyOverlay(ITopology* real) : Overlay(real), real_(real) {}

  HRESULT get_ClusterTolerance(double* tolerance) override { return real_->get_ClusterTolerance(tolerance); }
  HRESULT get_FeatureDataset(IDataset** out) override {
    return dataset ? Answer(out, dataset) : real_->get_FeatureDataset(out);
  }
  HRESULT get_TopologyID(LONG* id) override { return real_->get_TopologyID(id); }
  HRESULT get_SecondaryTolerance(double* tolerance) override { return real_->get_SecondaryTolerance(tolerance); }

  // While this is null, the real topology's feature dataset is answered.
  ComPtr<IDataset> dataset;

 private:
  ComPtr<ITopology> real_;
};

/// A topology's name that opens to `target`.
class NameOverlay final : public Overlay<IName, ITopologyName> {
 public:
  NameOverlay(IName* real, IUnknown* target) : Overlay(real), real_(real), target_(target) {}

  HRESULT get_NameString(BSTR* text) override { return real_->get_NameString(text); }
  HRESULT Open(IUnknown** object) override { return Answer(object, target_); }
  HRESULT get_FeatureDatasetName(IDatasetName**) override { return E_NOTIMPL; }
  HRESULT putref_FeatureDatasetName(IDatasetName*) override { return E_NOTIMPL; }

 private:
  ComPtr<IName> real_;
  ComPtr<IUnknown> target_;
};

/// A feature dataset's name whose members are `names`; each step through them is noted in `log` where there is one.
struct Members final : Object<Members, IDatasetName> {
  HRESULT get_Type(quorDatasetType* type) override { return Answer(type, quorDatasetType::FeatureDataset); }
  HRESULT get_SubsetNames(IEnumName** out) override {
    return log ? Answer(out, Make<LoggedNames>(names, *log)) : AnswerEnumerator(out, names);
  }
  HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Category(BSTR*) override { return E_NOTIMPL; }
  HRESULT get_WorkspaceName(IWorkspaceName**) override { return E_NOTIMPL; }
  HRESULT putref_WorkspaceName(IWorkspaceName*) override { return E_NOTIMPL; }

  // Nulls and names of other things than topologies are allowed, since the factory has to pass
  // over them.
  std::vector<ComPtr<IName>> names;
  // Borrowed: the array must outlive this object and the enumerators that it hands out.
  StringArray* log = nullptr;
};

class TopologyFactory : public TopologyTest {
 protected:
  TopologyFactory() {
    // The factory is never given this prompt object, yet it heeds the permission. The setting
    // therefore reaches beyond the fixture, and the destructor withdraws it for the tests that
    // follow.
    prompt_->put_PromptAllowed(VARIANT_TRUE);
    services_.button = IDYES;
  }
  ~TopologyFactory() override { prompt_->put_PromptAllowed(VARIANT_FALSE); }

  /// The names of the layers that the factory makes.
  StringArray LayersFor(IUnknown* source) {
    ComPtr<IEnumLayer> layers;
    // Create must succeed even where it makes nothing: a feature dataset without topologies gives
    // an empty list, not an error.
    EXPECT_OK(factory_->Create(source, layers.Put()));
    StringArray names;
    for (const auto& layer : Drain(layers)) {
      EXPECT_TRUE(Get(layer, &ILayer::get_Valid));
      names.push_back(Get(layer, &ILayer::get_Name));
    }
    return names;
  }

  bool CanCreate(IUnknown* source) { return Get(factory_, &ILayerFactory::CanCreate, source); }

  /// The topology's name, made to open to something else.
  ComPtr<IUnknown> NameOpeningTo(IUnknown* target) { return Make<NameOverlay>(NameOf(topology_), target)->Inner(); }

  const ComPtr<ILayerFactory> factory_ = Create<ILayerFactory>(CLSID_VanthTopologyLayerFactory);
  const ComPtr<IHostPrompt> prompt_ = Create<IHostPrompt>(CLSID_HostPrompt);
  RecordedServices services_;
};

TEST_F(TopologyFactory, AddsTheClassesWhenToldYes) {
  const auto info = InfoOf(topology_);
  info->AddClass(AddClass(L"corners", quorGeometryType::Point));
  info->AddClass(AddClass(L"zones", quorGeometryType::Polygon));
  ASSERT_OK(info->Commit());
  // It lies in the same feature dataset but is no member of the topology, so it must get no layer.
  AddClass(L"bystanders", quorGeometryType::Point);

  // The classes were added as parcels, roads, corners, zones. Their layers come grouped by shape
  // instead: polygons, then lines, then points, with the later polygon class first. The topology's
  // own layer ends the list.
  EXPECT_THAT(LayersFor(NameOf(topology_)), ElementsAre(L"zones", L"parcels", L"roads", L"corners", L"survey"));
  ASSERT_EQ(services_.messages.size(), 1U);
  EXPECT_EQ(services_.messages[0].caption, L"Adding Topology Layer");
  EXPECT_EQ(services_.messages[0].text,
            L"Do you also want to add all feature classes that participate in 'survey' to the map?");
  services_.button = IDNO;
  EXPECT_THAT(LayersFor(NameOf(topology_)), ElementsAre(L"survey"));
}

// The button stays at yes throughout, so a question asked by mistake would show up both as a
// message and as extra class layers.
TEST_F(TopologyFactory, AsksOnlyAboutOneTopologyWithClassesAndOnlyIfAllowed) {
  const auto empty = NewInfo(L"empty");
  ASSERT_OK(empty->Commit());
  EXPECT_THAT(LayersFor(NameOf(Get(empty, &ITopologyInfo::get_Topology))), ElementsAre(L"empty"));
  // Two topologies in one feature dataset give two layers and no question.
  EXPECT_THAT(LayersFor(NameOf(dataset_)), ElementsAre(L"survey", L"empty"));
  prompt_->put_PromptAllowed(VARIANT_FALSE);
  EXPECT_THAT(LayersFor(NameOf(topology_)), ElementsAre(L"survey"));
  EXPECT_THAT(services_.messages, IsEmpty());
}

TEST_F(TopologyFactory, KnowsItsSources) {
  struct Proxy final : Object<Proxy, IProxyName> {
    explicit Proxy(IName* name) : target(name) {}
    HRESULT get_TargetName(IName** name) override { return Answer(name, target); }
    ComPtr<IName> target;
  };
  // With the answer no, each source gives just the topology's layer, which keeps the expected
  // lists short.
  services_.button = IDNO;
  for (const auto& name : {NameOf(topology_), NameOf(dataset_)}) {
    EXPECT_TRUE(CanCreate(name));
    EXPECT_TRUE(CanCreate(Make<Proxy>(name)));
    EXPECT_THAT(LayersFor(Make<Proxy>(name)), ElementsAre(L"survey"));
  }

  const auto bare = NameOf(MakeFeatureDataset(workspace_, L"bare"));
  // A feature dataset without topologies is not claimed, but Create still accepts it and answers
  // no layers. The name of a feature class, or a null, is refused outright below.
  EXPECT_FALSE(CanCreate(bare));
  EXPECT_THAT(LayersFor(bare), IsEmpty());
  ComPtr<IEnumLayer> layers;
  for (const auto& name : {NameOf(parcels_), ComPtr<IName>{}}) {
    EXPECT_FALSE(CanCreate(name));
    EXPECT_HR(factory_->Create(name, layers.Put()), E_UNEXPECTED);
  }
}

TEST_F(TopologyFactory, MakesNoLayerOfWhatOpensToNoTopology) {
  ComPtr<IEnumLayer> layers;
  for (const auto& name : {NameOpeningTo(parcels_), NameOpeningTo(nullptr)}) {
    // Asked for by itself, a name that opens to no topology is an error. As a member of a feature
    // dataset it is merely skipped.
    EXPECT_HR(factory_->Create(name, layers.Put()), E_FAIL);
    const auto dataset = Make<Members>();
    // The good name comes last, to show that neither the bad name nor the null ends the search.
    dataset->names = {As<IName>(name), nullptr, NameOf(topology_)};
    EXPECT_THAT(LayersFor(dataset), ElementsAre(L"survey"));
  }
}

TEST_F(TopologyFactory, OpensEachTopologyAsItComesAndClaimsAtTheFirst) {
  /// A topology's name that notes in `log` when it is opened.
  class Opening final : public Overlay<IName, ITopologyName> {
   public:
    Opening(IName* real, StringArray& log) : Overlay(real), real_(real), log_(log) {}
    HRESULT get_NameString(BSTR* text) override { return real_->get_NameString(text); }
    HRESULT Open(IUnknown** object) override {
      log_.push_back(L"open");
      return real_->Open(object);
    }
    HRESULT get_FeatureDatasetName(IDatasetName**) override { return E_NOTIMPL; }
    HRESULT putref_FeatureDatasetName(IDatasetName*) override { return E_NOTIMPL; }

   private:
    ComPtr<IName> real_;
    StringArray& log_;
  };
  StringArray log;
  const auto dataset = Make<Members>();
  dataset->log = &log;
  const auto name = As<IName>(Make<Opening>(NameOf(topology_), log));
  // The class's name shows that non-topologies are stepped over without being opened. The
  // topology's name appears twice to show that the search goes on after a hit.
  dataset->names = {NameOf(parcels_), name, name};
  EXPECT_TRUE(CanCreate(dataset));
  // CanCreate steps to parcels, then to the first topology's name, and stops there. It neither
  // opens that name nor looks at the third.
  EXPECT_THAT(log, ElementsAre(L"next", L"next"));
  log.clear();
  EXPECT_THAT(LayersFor(dataset), ElementsAre(L"survey", L"survey"));
  // Three names take four steps, the last of which finds the end. Each topology is opened before
  // the next step, rather than after the whole list has been gathered.
  EXPECT_THAT(log, ElementsAre(L"next", L"next", L"open", L"next", L"open", L"next"));
}

TEST_F(TopologyFactory, StopsAtAClassThatDoesNotOpen) {
  struct Damaged final : Object<Damaged, IFeatureClassContainer> {
    explicit Damaged(IFeatureClass* feature_class) : sound(feature_class) {}
    // Class 1 fails between two sound ones. Going on past it would add roads a second time.
    HRESULT get_Class(LONG index, IFeatureClass** out) override { return index == 1 ? E_FAIL : Answer(out, sound); }
    HRESULT get_ClassCount(LONG* count) override { return Answer(count, 3); }
    HRESULT get_ClassByName(BSTR, IFeatureClass**) override { return E_NOTIMPL; }
    HRESULT get_ClassByID(LONG, IFeatureClass**) override { return E_NOTIMPL; }
    ComPtr<IFeatureClass> sound;
  };
  // The layers of the participating classes are made from this container, so replacing it is
  // enough to make one fail to open.
  const Disguise damaged{topology_, IID_IFeatureClassContainer, Make<Damaged>(roads_)->Inner()};
  // The layer made before the failure is kept, and the topology's own layer still follows.
  EXPECT_THAT(LayersFor(NameOpeningTo(topology_)), ElementsAre(L"roads", L"survey"));
  // The question comes first and the error second.
  ASSERT_EQ(services_.messages.size(), 2U);
  EXPECT_EQ(services_.messages[1].text, L"Error opening feature class");
  EXPECT_EQ(services_.messages[1].caption, L"Adding Topology Layer");
}

// A host with extension datasets.

/// A dataset that has nothing but a name, and `Parts`.
template <class... Parts>
class NamedDataset : public Object<NamedDataset<Parts...>, host::data::Dataset, Parts...> {
 public:
  // The base class demands a reference, which cannot be null, so a call can only end in an
  // exception.
  host::data::Workspace& Home() override { throw std::logic_error("this dataset has no workspace"); }
};

// An extension dataset with a single class, answered whatever the index.
class Extension final : public NamedDataset<IExtensionDataset, ITopologyClassList> {
 public:
  Extension(const String& name, IFeatureClass* member) : member_(member) { entry_.name = name; }

  HRESULT get_Class(LONG /*index*/, IFeatureClass** out) override { return Answer(out, member_); }
  HRESULT get_ClassCount(LONG* count) override { return Answer(count, 1); }

 private:
  ComPtr<IFeatureClass> member_;
};

// A feature dataset that is its own container of extension datasets. It counts them under their
// own type only and reports 0 for the others.
class ExtendedDataset final : public NamedDataset<IExtensionDatasets, IExtensionCount, IExtensionDatasetList> {
 public:
  HRESULT get_Container(quorDatasetType /*type*/, IUnknown** container) override { return Answer(container, Inner()); }
  HRESULT get_Count(quorDatasetType type, LONG* count) override {
    return Answer(count, type == quorDatasetType::ExtensionDataset ? extensions.size() : 0);
  }
  HRESULT get_Item(quorDatasetType /*type*/, LONG index, IDataset** out) override {
    return Answer(out, extensions.at(index));
  }

  std::vector<ComPtr<IDataset>> extensions;
};

// A layer with just enough to be created, given its dataset and listed. It is valid only once it
// has a dataset, which LayersFor checks for each layer.
class ExtensionLayer final : public Object<ExtensionLayer, LayerBase<ILayer>, IExtensionLayer> {
 public:
  HRESULT putref_Dataset(IExtensionDataset* dataset) override { return Store(dataset_, dataset); }
  HRESULT get_Valid(VARIANT_BOOL* valid) override { return Answer(valid, dataset_ != nullptr); }

  HRESULT get_AreaOfInterest(IEnvelope**) override { return E_NOTIMPL; }
  HRESULT get_TipText(double, double, double, BSTR*) override { return E_NOTIMPL; }
  HRESULT get_SupportedDrawPhases(LONG*) override { return E_NOTIMPL; }
  HRESULT putref_SpatialReference(ISpatialReference*) override { return E_NOTIMPL; }
  HRESULT Draw(quorDrawPhase, IDisplay*, ITrackCancel*) override { return E_NOTIMPL; }

 private:
  ComPtr<IExtensionDataset> dataset_;
};

TEST_F(TopologyFactory, AddsTheExtensionDatasetsThatTakePart) {
  const auto outsider = AddClass(L"outsider", quorGeometryType::Point);
  const auto dataset = Make<ExtendedDataset>();
  // The member of "network" takes part in the topology, while that of "unrelated" is an outsider.
  dataset->extensions = {Make<Extension>(L"network", roads_), Make<Extension>(L"unrelated", outsider)};
  const auto topology = Make<TopologyOverlay>(topology_);
  topology->dataset = dataset;
  const auto name = NameOpeningTo(topology);

  // The factory creates extension layers by class id, so this class has to be registered while it
  // runs.
  const RegisteredClass layer_class{CLSID_ExtensionLayer, [] { return As<IUnknown>(Make<ExtensionLayer>()); }};
  // With the topology's real class list, neither extension dataset gets a layer.
  EXPECT_THAT(LayersFor(name), ElementsAre(L"parcels", L"roads", L"survey"));
  // The overlay does not answer ITopologyClassList itself but passes the request on to topology_,
  // so disguising the real topology is enough to change the list seen through the overlay.
  const Disguise with_outsider{topology_, IID_ITopologyClassList,
                               Make<ClassList>(std::vector{parcels_, roads_, outsider})->Inner()};
  // Now "network" follows the topology's layer, and "unrelated" still gets none. The outsider gets
  // no layer either, because class layers come from IFeatureClassContainer, which this disguise
  // leaves alone.
  EXPECT_THAT(LayersFor(name), ElementsAre(L"parcels", L"roads", L"survey", L"network"));
}

}  // namespace
}  // namespace quor::test
