/*
 * Exercises datasets kept in database files and in shapefiles through their COM interfaces, from
 * creation and reopening to renaming and deletion. The tests build small data sets in temporary
 * folders, change them, and then ask by row ID, by clause or by shape what is left. Names serve as
 * the link between steps: a name outlives the object it came from, and opening it shows whether
 * the data can still be found. Row IDs start at 1 in the database tests and at 0 in those on
 * shapefiles. Other tests damage files or hold a cursor open to see which error comes back and
 * what stays intact.
 */
#include <fstream>

#include "platform/environment.h"
#include "plotra/host/attachment.h"
#include "plotra/host/system.h"
#include "qvcore/clone.h"
#include "qvcore/enumerator.h"
#include "qvcore/error_info.h"
#include "qvcore/file_system_path.h"
#include "tests/support/data.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using testing::HasSubstr;

// Follows a name to its object. Tests also compare the result with null, to show that a name no
// longer leads anywhere.
ComPtr<IUnknown> Opened(IUnknown* name) { return Get(As<IName>(name), &IName::Open); }

StringArray TextsOf(IEnumName* names) {
  StringArray texts;
  for (const auto& name : Drain(names)) texts.push_back(Get(name, &IName::get_NameString));
  return texts;
}

/// Writes down the events of a workspace and of a table.
class EventLog final : public Object<EventLog, IWorkspaceEvents, IObjectClassSchemaEvents> {
 public:
  // One log may listen to several sources. Their events then share `lines`, which keeps the order
  // in which they came, across sources too.
  void Listen(IUnknown* source, REFIID events) {
    DWORD cookie = 0;
    Get(As<IConnectionPointContainer>(source), &IConnectionPointContainer::FindConnectionPoint, events)
        ->Advise(Inner(), &cookie);
  }

  HRESULT OnDatasetCreated(IDataset* dataset) override { return Note(L"created", Get(dataset, &IDataset::get_Name)); }
  // A rename is written as the old and the new name without a verb, as in "roads ways".
  HRESULT OnDatasetRenamed(IDataset*, BSTR old_name, BSTR new_name) override { return Note(old_name, new_name); }
  HRESULT OnDatasetDeleted(IDataset* dataset) override { return Note(L"deleted", Get(dataset, &IDataset::get_Name)); }
  HRESULT OnFieldAdded(BSTR name) override { return Note(L"added", name); }
  HRESULT OnFieldDeleted(BSTR name) override { return Note(L"dropped", name); }
  HRESULT OnFieldAltered(BSTR name) override { return Note(L"altered", name); }

  StringArray lines;

 private:
  // The log answers S_OK to each event, so it does not hinder the change it is told about.
  HRESULT Note(const String& first, const String& second) {
    lines.push_back(first + L' ' + second);
    return S_OK;
  }
};

// A class with two layers of rules. LANES has a default of 1 and the range 1 to 8 on the field
// itself; the subtype Highway (5) overrides the default with 4 and gives SURFACE a domain, while
// Track (2) overrides nothing. Tests use the gaps to see when a subtype falls back on its field.
TableSpec Roads() {
  return {.name = L"roads",
          .fields = {{L"KIND", quorFieldType::Integer},
                     {.name = L"LANES",
                      .type = quorFieldType::SmallInteger,
                      .default_value = 1,
                      .domain = RangeDomain(L"lanes", 1, 8)},
                     {L"SURFACE"}},
          .feature_dataset = L"transport",
          .alias = L"Roads and tracks",
          .subtype_field = L"KIND",
          .subtypes = {{2, L"Track"},
                       {5, L"Highway", {{L"LANES", 4}}, {{L"SURFACE", CodedDomain(L"paved", {{L"A", L"Asphalt"}})}}}}};
}

TEST(Database, KeepsItsDefinitionsAndRowsInItsFile) {
  const TempFolder folder;
  ComPtr<IName> name;
  {
    // The workspace and its classes live only in this block. After it just the name is left, so
    // what follows has to come from the file. The umlaut in the file's name tests the path's
    // encoding as well.
    const auto workspace = MakeWorkspace(folder / L"städte.db");
    MakeFeatureDataset(workspace, L"transport", MakeSpatialReference(kWgs1984Code));
    name = NameOf(MakeFeatureClass(workspace, Roads(), {{MakePoint(1, 2), 5, 6, L"A"}}));
  }
  const auto roads = As<IFeatureClass>(Opened(name));
  ASSERT_TRUE(roads);
  EXPECT_EQ(Get(roads, &IAliasedClass::get_AliasName), L"Roads and tracks");
  EXPECT_EQ(Get(Get(roads, &IFeatureClass::get_FeatureDataset), &IDataset::get_Name), L"transport");
  EXPECT_EQ(Get(Get(As<IGeoDataset>(roads), &IGeoDataset::get_SpatialReference), &ISpatialReference::get_FactoryCode),
            kWgs1984Code);
  // The point (1, 2) is a corner of this envelope, so touching the edge counts as meeting it.
  EXPECT_THAT(IdsOf(roads, Meeting(MakeEnvelope({0, 0, 1, 2}))), ElementsAre(1));

  const auto subtypes = As<ISubtypeInfo>(roads);
  // Field names are matched without regard to case: the field is called SURFACE.
  const auto surface = Get(subtypes, &ISubtypeInfo::get_SubtypeDomain, 5, BString{L"surface"});
  EXPECT_EQ(Get(As<ICodedValueDomain>(surface), &ICodedValueDomain::get_CodeName, 0), L"Asphalt");
  EXPECT_FALSE(Get(surface, &IDomain::ContainsValue, Literal{L"B"}));
  // Neither Track nor the field itself has a domain for SURFACE, so the answer is null and not an
  // error.
  EXPECT_EQ(Get(subtypes, &ISubtypeInfo::get_SubtypeDomain, 2, BString{L"SURFACE"}), nullptr);
  // Highway changes only the default of LANES, so the field's own range answers. It takes the text
  // "8" as the number 8, its upper end, and refuses 9.
  const auto lanes = Get(subtypes, &ISubtypeInfo::get_SubtypeDomain, 5, BString{L"LANES"});
  EXPECT_FALSE(Is<ICodedValueDomain>(lanes));
  EXPECT_TRUE(Get(lanes, &IDomain::ContainsValue, Literal{L"8"}));
  EXPECT_FALSE(Get(lanes, &IDomain::ContainsValue, Literal{9}));

  const auto row = As<IRowSubtype>(Get(As<ITable>(roads), &ITable::CreateRow));
  // A new row starts as the first subtype, Track, and so with the field's default of 1 lane.
  EXPECT_EQ(Get(row, &IRowSubtype::get_SubtypeCode), 2);
  EXPECT_EQ(ValueOf(row, L"LANES").iVal, 1);
  EXPECT_HR(row->put_SubtypeCode(3), kDataErrorInvalidValue);
  EXPECT_OK(row->put_SubtypeCode(5));
  // Defaults are those of the subtype set at the time of this call, so the code must be set first.
  EXPECT_OK(row->InitDefaultValues());
  EXPECT_EQ(ValueOf(row, L"LANES").iVal, 4);
}

TEST(Database, ReportsAChangeThatAnotherReaderKeepsItFromStoring) {
  const TempFolder folder;
  const auto towns = MakeTable(MakeWorkspace(folder / L"a.db"), {L"towns", {{L"NAME"}}}, {{L"Ash"}, {L"Elm"}});
  // Under a second path, the file gets a second connection. Wine makes no symbolic links.
  create_hard_link(folder.Path() / "a.db", folder.Path() / "b.db");
  const auto other = Get(Create<IWorkspaceFactory>(CLSID_DatabaseWorkspaceFactory), &IWorkspaceFactory::OpenFromFile,
                         BString{folder / L"b.db"}, OLE_HANDLE{});
  const auto seen = Get(As<IFeatureWorkspace>(other), &IFeatureWorkspace::OpenTable, BString{L"towns"});
  auto reading = Get(seen, &ITable::Search, nullptr, VARIANT_TRUE);
  // Fetching a row sets the reading under way; the unfinished cursor is what stands in the way of
  // the deletion below.
  ASSERT_TRUE(Get(reading, &ICursor::NextRow));

  EXPECT_HR(towns->DeleteRows(Where(L"NAME = 'Ash'")), kDataErrorBusy);
  // Releasing the cursor ends the reading, and the next deletion goes through.
  reading.Reset();
  EXPECT_OK(towns->DeleteRows(Where(L"NAME = 'Elm'")));
  // Only Elm, row 2, is gone. Ash is still there, so the refused deletion took nothing with it.
  EXPECT_THAT(IdsOf(seen), ElementsAre(1));
}

TEST(Database, TellsItsListenersOfRenamesDeletionsAndFields) {
  const auto workspace = MakeWorkspace();
  const auto log = Make<EventLog>();
  log->Listen(workspace, IID_IWorkspaceEvents);
  const auto transport = MakeFeatureDataset(workspace, L"transport");
  const auto roads = MakeFeatureClass(workspace, Roads(), {{MakePoint(1, 2), 5}});
  // The log can join the class only after it is made. The workspace's events, listened to earlier,
  // already hold its creation.
  log->Listen(roads, IID_IObjectClassSchemaEvents);
  // Name, fields and feature are taken before the changes, to see how each of them fares
  // afterwards.
  const auto old_name = NameOf(roads);
  const auto old_fields = As<IClone>(Get(roads, &IClass::get_Fields));
  const auto old_feature = FeatureOf(roads, 1);

  AddField(roads, {L"WIDTH", quorFieldType::Double});
  EXPECT_OK(roads->IndexField(BString{L"lanes"}));
  // The index was asked for as "lanes" but is reported in the field's own spelling, as is the
  // "altered LANES" event.
  EXPECT_EQ(Get(roads, &IClass::get_IndexedFields), L"LANES");
  EXPECT_OK(roads->DeleteField(BString{L"LANES"}));
  // The field set handed out earlier must differ from the one the class has now.
  EXPECT_FALSE(Get(old_fields, &IClone::IsEqual, As<IClone>(Get(roads, &IClass::get_Fields))));
  // The old feature keeps the positions it was read with: 4 still means SURFACE, although LANES
  // before it is gone. The query below also asks that the new WIDTH stayed null, in case the value
  // went astray. The row is a Highway, whose domain knows only the code A, yet Store takes
  // "gravel".
  EXPECT_OK(old_feature->put_Value(4, Literal{L"gravel"}));
  EXPECT_OK(old_feature->Store());
  EXPECT_THAT(IdsOf(roads, Where(L"SURFACE = 'gravel' AND WIDTH IS NULL")), ElementsAre(1));

  // Classes and feature datasets share one set of names, compared without regard to case. The
  // refused rename leaves no line in the log.
  EXPECT_HR(As<IDataset>(roads)->Rename(BString{L"TRANSPORT"}), kDataErrorNameInUse);
  EXPECT_OK(As<IDataset>(roads)->Rename(BString{L"ways"}));
  EXPECT_OK(transport->Rename(BString{L"traffic"}));
  EXPECT_EQ(Opened(old_name), nullptr);
  EXPECT_TRUE(SameObject(Opened(NameOf(roads)), roads));
  // A clause may qualify a field with the table's name, and that has to be the new name.
  EXPECT_THAT(IdsOf(roads, Where(L"ways.KIND = 5")), ElementsAre(1));
  EXPECT_THAT(TextsOf(Get(As<IFeatureDatasetName>(NameOf(transport)), &IFeatureDatasetName::get_MemberNames)),
              ElementsAre(L"ways"));

  // Deleting the feature dataset deletes the class in it as well, and the class is reported first.
  EXPECT_OK(transport->Delete());
  EXPECT_EQ(Get(As<IFeatureClassContainer>(workspace), &IFeatureClassContainer::get_ClassCount), 0);
  EXPECT_THAT(log->lines,
              ElementsAre(L"created transport", L"created roads", L"added WIDTH", L"altered LANES", L"dropped LANES",
                          L"roads ways", L"transport traffic", L"deleted ways", L"deleted traffic"));
}

TEST(Database, OpensAQueryAsAClassWithANameOfItsOwn) {
  const auto workspace = MakeWorkspace();
  const auto towns = MakeFeatureClass(workspace, {L"towns", {{L"CODE"}}},
                                      {{MakePoint(1, 1), L"a"}, {MakePoint(2, 2), L"b"}, {MakePoint(3, 3), L"c"}});
  MakeTable(workspace, {L"ports", {{L"CODE"}}}, {{L"b"}, {L"c"}, {L"c"}});
  const auto opener = As<IFeatureWorkspace>(workspace);
  const auto query = Get(opener, &IFeatureWorkspace::CreateQueryDefinition);
  query->put_TableList(BString{L"towns, ports"});
  query->put_WhereClause(BString{L"towns.CODE = ports.CODE"});
  const auto container = Get(opener, &IFeatureWorkspace::OpenQueryContainer, BString{L"harbours"}, query);
  // Opening a copy of the name, rather than the class at hand, shows that the name carries the
  // query with it.
  const auto harbours =
      Opened(CloneOf(NameOf(Get(As<IFeatureClassContainer>(container), &IFeatureClassContainer::get_Class, 0))));
  // Port c occurs twice, so the join yields town 3 twice; the class must still list each ID once.
  EXPECT_THAT(IdsOf(harbours), ElementsAre(2, 3));
  // The caller's clause has to be bracketed before it is joined to the query's own. Otherwise the
  // OR would reach past the join condition and let in rows that do not meet it.
  EXPECT_THAT(IdsOf(harbours, Where(L"CODE = 'a' OR CODE = 'b'")), ElementsAre(2));
  // Town 1 at (1, 1) has no port, so the extent covers only the points (2, 2) and (3, 3).
  EXPECT_EQ(Get(Get(As<IGeoDataset>(harbours), &IGeoDataset::get_Extent), &IEnvelope::QueryWKS),
            (WKSEnvelope{2, 2, 3, 3}));

  ComPtr<IUnknown> refused;
  // This is no clause by itself, but put between brackets it would read "(1) OR (1)" and hold for
  // all rows. A clause must therefore be valid on its own.
  query->put_WhereClause(BString{L"1) OR (1"});
  EXPECT_HR(opener->OpenQueryContainer(BString{L"all"}, query, refused.Put()), kDataErrorInvalidClause);
}

TEST(Database, HandsOutTheAttachmentsOfTheRowsAskedFor) {
  const auto table = MakeTable(L"sites", {}, {{}, {}});
  const auto provider = As<IDisplaySourceProvider>(table);
  // The table offers a display source only once it has an attachment, so the answer changes
  // between this check and the one below.
  EXPECT_FALSE(Get(provider, &IDisplaySourceProvider::get_HasDisplaySource));
  // The zero in the middle shows that data is carried by its length and not cut at the first zero
  // byte.
  const BYTE content[] = {1, 0, 2};
  EXPECT_OK(host::AddAttachment(table, 1, L"other.txt", L"text/plain", {}));
  EXPECT_OK(host::AddAttachment(table, 2, L"../x", L"image/png", content));
  // The table has rows 1 and 2 only, and an attachment needs an existing row.
  EXPECT_HR(host::AddAttachment(table, 3, L"lost", L"", content), kDataErrorNotFound);
  EXPECT_TRUE(Get(provider, &IDisplaySourceProvider::get_HasDisplaySource));

  const auto ids = Create<IObjectIDArray>(CLSID_ObjectIDArray);
  ids->Add(2);
  const auto source = Get(provider, &IDisplaySourceProvider::get_DisplaySource);
  const auto found = Drain(Get(source, &IAttachmentSource::GetAttachments, ids, VARIANT_FALSE));
  ASSERT_EQ(found.size(), 1U);
  // The name comes back exactly as given; it is plain text here and not resolved as a path.
  EXPECT_EQ(Get(found[0], &IAttachment::get_Name), L"../x");
  const Variant data = Get(found[0], &IAttachment::get_Data);
  EXPECT_TRUE(std::ranges::equal(SafeArray{data}.Elements<BYTE>(VT_UI1), content));
}

TEST(Name, PersistsWithoutThePasswordAndLooksItsTargetUpAnew) {
  const TempFolder folder;
  create_directory(folder.Path() / "before");
  const auto towns = MakeShapefile(folder / L"before/towns.shp", {}, {{MakePoint(1, 2)}});
  const auto original = As<IDatasetName>(NameOf(towns));
  const auto login = Create<IPropertySet>(CLSID_PropertySet);
  login->SetProperty(BString{L"USER"}, Literal{L"ann"});
  login->SetProperty(BString{L"Password"}, Literal{L"secret"});
  Get(original, &IDatasetName::get_WorkspaceName)->putref_ConnectionProperties(login);
  ExpectStreamFailuresReported(original);

  const auto name = Create<IDatasetName>(CLSID_FeatureClassName);
  ASSERT_OK(Load(name, Save(original)));
  const auto place = Get(name, &IDatasetName::get_WorkspaceName);
  // Saving drops Password, and DATABASE stands beside USER once the name is loaded. The count is
  // therefore two again, though not of the same two properties.
  EXPECT_EQ(Get(Get(place, &IWorkspaceName::get_ConnectionProperties), &IPropertySet::get_Count), 2)
      << "USER, DATABASE";
  // While the class is still held, opening a name for it gives that same object and not a second
  // one.
  EXPECT_TRUE(SameObject(Opened(name), towns));

  // With the folder moved, the name must not answer from what it opened before, even though
  // `towns` is still alive.
  rename(folder.Path() / "before", folder.Path() / "after");
  ComPtr<IUnknown> missing;
  EXPECT_HR(As<IName>(name)->Open(missing.Put()), kDataErrorNotFound);
  // A relative path starts from the current folder, which on Windows may lie on another drive than the test's.
  const auto current = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  place->put_PathName(BString{L"after"});
  EXPECT_THAT(IdsOf(Opened(name)), ElementsAre(0));
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  std::filesystem::current_path(current);

  const auto container = Create<IDatasetName>(CLSID_FeatureDatasetName);
  container->put_Name(BString{L"elsewhere"});
  As<IFeatureClassName>(name)->putref_ContainerName(container);
  EXPECT_EQ(Opened(name), nullptr);
}

TEST(Shapefile, ReadsRealFiles) {
  const auto places = As<ITable>(OpenShapefile(kSampleData + L"10m/ne_10m_populated_places_simple.shp"));
  EXPECT_EQ(Get(places, &ITable::RowCount, nullptr), 7322);
  EXPECT_EQ(Get(Get(places, &IClass::get_Fields), &IFields::get_FieldCount), 2 + 36);
  // Finds the city by its attributes, then by its place, and both ways must give the same row. The
  // umlaut matches only if the file's text is decoded properly.
  const auto named = IdsOf(places, Where(L"name = 'Zürich' AND pop_max > 1000000"));
  ASSERT_EQ(named.size(), 1U);
  EXPECT_EQ(IdsOf(places, Meeting(MakeEnvelope({8.5, 47.3, 8.6, 47.4}))), named);

  const auto land = Opened(MakeFileName(kSampleData + L"10m/ne_10m_land.shp"));
  EXPECT_EQ(IdsOf(land).size(), 7980U);
  // The first point lies in the open Atlantic, the second in the Sahara.
  EXPECT_THAT(IdsOf(land, Meeting(MakePoint(-30, 30))), IsEmpty());
  EXPECT_THAT(IdsOf(land, Meeting(MakePoint(10, 20))), testing::Not(IsEmpty()));
}

TEST(Shapefile, NamesTheFileThatIsMissingOrDamaged) {
  // Real offsets start at 0, so negative values are free to stand for the two other kinds of
  // damage.
  constexpr std::streamoff kRemove = -1;
  constexpr std::streamoff kHalve = -2;
  const struct {
    const char* file;
    std::streamoff offset;  // of four bytes that become huge
  } cases[] = {
      {"a.shp", kRemove}, {"a.shp", kHalve},  {"a.shp", 0},      {"a.shp", 32}, {"a.shp", 144},
      {"a.shp", 148},     {"a.shx", kRemove}, {"a.shx", kHalve}, {"a.shx", 24}, {"a.dbf", kRemove},
      {"a.dbf", kHalve},  {"a.dbf", 4},       {"a.dbf", 8},      {"a.dbf", 48},
  };
  for (const auto& [name, offset] : cases) {
    // A fresh folder for each case keeps one kind of damage from adding to the next.
    const TempFolder folder;
    WriteShapefile(folder / L"a.shp", {{L"NAME"}}, {{MakeBox(0, 0, 1, 1), L"one"}, {MakeBox(2, 2, 3, 3), L"two"}});
    const auto file = folder.Path() / name;
    if (offset == kRemove) remove(file);
    if (offset == kHalve) resize_file(file, file_size(file) / 2);
    // An fstream opens the file for reading and writing without emptying it, so only these four
    // bytes change. They are all alike and give the same large positive number, 2139062143, in
    // either byte order.
    if (offset >= 0) std::fstream{file}.seekp(offset) << "\x7F\x7F\x7F\x7F";

    ComPtr<IFeatureClass> opened;
    HRESULT result = host::OpenShapefile(folder / L"a.shp", opened.Put());
    const auto cursor = Get(opened, &IFeatureClass::Search, nullptr, VARIANT_TRUE);
    // Damage may show on opening or only at a later row, so the rows are read until something
    // other than S_OK comes back. A cursor that merely ends gives S_FALSE, which does not count as
    // a failure below.
    for (ComPtr<IFeature> feature; result == S_OK;) result = cursor->NextFeature(feature.Put());
    EXPECT_TRUE(FAILED(result)) << name << " at " << offset;
    // The message must name the file that is damaged, such as a.dbf, though the caller opened
    // a.shp.
    EXPECT_THAT(ToUtf8(TakeErrorDescription()), HasSubstr(file.string())) << offset;
  }
}

TEST(Shapefile, ReadsMalformedNumbersAsNullAndOldTextInItsCodePage) {
  // Both offsets hold for a table with one field. The type follows 32 bytes of header and 11 of
  // field name, 43 in all. The first value follows the header, one 32-byte field description, an
  // end mark and the row's deletion flag: 32 + 32 + 1 + 1 = 66.
  constexpr std::streamoff kTypeOfFirstField = 43;
  constexpr std::streamoff kFirstValue = 66;
  constexpr LONG kWholeWidth = 8;
  constexpr LONG kRealWidth = 12;
  const struct {
    char type;
    LONG width;
    std::string stored;
    std::optional<String> read;
  } cases[] = {
      {'N', kWholeWidth, "  +12", L"12"}, {'N', kWholeWidth, "1e3", L"1000"},
      {'N', kWholeWidth, "12ab", {}},     {'N', kRealWidth, "-1.5", L"-1.5"},
      {'N', kRealWidth, "1,5", {}},       {'N', kRealWidth, "nan", {}},
      {'N', kRealWidth, "****", {}},      {'C', kWholeWidth, "\x80 \xE9", L"€ é"},
  };
  for (const auto& [type, width, stored, read] : cases) {
    const TempFolder folder;
    // The field is written as text with an empty value, then its type and bytes are overwritten in
    // place. That puts content into the file which a writer of numbers would not produce.
    WriteShapefile(folder / L"a.shp", {{L"F", quorFieldType::Text, width}}, {{MakePoint(1, 2), L""}});
    std::fstream{folder.Path() / "a.dbf"}.seekp(kTypeOfFirstField).put(type).seekp(kFirstValue) << stored;
    EXPECT_EQ(ToText(ValueOf(FeatureOf(OpenShapefile(folder / L"a.shp"), 0), L"F")), read) << stored;
  }
}

/// A file's name that spells no text: bytes that are no UTF-8 where names are bytes, a lone surrogate where they are
/// wide.
template <class Char = std::filesystem::path::value_type>
std::basic_string<Char> NameOfNoText() {
  // The function is a template so that the branch for the other character type is dropped. In a
  // plain function both would be compiled, and one would return a string of the wrong type.
  if constexpr (std::is_same_v<Char, wchar_t>) {
    return L"\xD800.dbf";
  } else {
    return "\xFF.dbf";
  }
}

TEST(Shapefile, AFolderIsListedWhateverNamesItsOtherFilesHave) {
  const TempFolder folder;
  MakeShapefile(folder / L"towns.shp", {}, {{MakePoint(1, 2)}});
  const auto odd = folder.Path() / NameOfNoText();
  std::ofstream{odd}.put('x');
  // Wine keeps names in UTF-8, where a lone surrogate has no form, so there the folder holds the shapefile alone.
  EXPECT_TRUE(kOnWindows || exists(odd));
  const auto workspace = Get(Create<IWorkspaceFactory>(CLSID_ShapefileWorkspaceFactory),
                             &IWorkspaceFactory::OpenFromFile, BString{PathText(folder.Path())}, OLE_HANDLE{});
  // Asks only that towns is among the names, leaving open whether and how the odd file is listed.
  EXPECT_THAT(TextsOf(Get(As<IDataset>(workspace), &IDataset::get_SubsetNames)), testing::Contains(L"towns"));
}

TEST(Shapefile, IsRenamedAndDeletedWithAllItsFilesButNotEdited) {
  const TempFolder folder;
  const auto point = MakePoint(1, 2, MakeSpatialReference(kWgs1984Code));
  const auto towns = MakeShapefile(folder / L"towns.shp", {}, {{point}, {point}});
  EXPECT_HR(FeatureOf(towns, 0)->Delete(), kDataErrorReadOnly);
  const auto dataset = As<IDataset>(towns);
  // A new name must stay within the folder. The refused rename leaves both rows readable under the
  // old name.
  EXPECT_HR(dataset->Rename(BString{L"../out"}), E_INVALIDARG);
  EXPECT_THAT(IdsOf(towns), ElementsAre(0, 1));

  // On Windows a file stays as long as a cursor still maps it, so the dataset's cursors end when it moves or goes.
  ComPtr<IFeature> feature;
  const auto before_rename = Get(towns, &IFeatureClass::Search, nullptr, VARIANT_TRUE);
  EXPECT_OK(before_rename->NextFeature(feature.Put()));
  // The dot belongs to the name: ".v2" must not be taken for an extension and lost when the files
  // get their new names.
  EXPECT_OK(dataset->Rename(BString{L"places.v2"}));
  // Row 1 was still to come, but the rename has ended the cursor, which now reports its end and
  // not an error.
  EXPECT_HR(before_rename->NextFeature(feature.Put()), S_FALSE);
  EXPECT_THAT(TextsOf(Get(As<IDataset>(Get(dataset, &IDataset::get_Workspace)), &IDataset::get_SubsetNames)),
              ElementsAre(L"places.v2"));
  const auto before_delete = Get(towns, &IFeatureClass::Search, nullptr, VARIANT_TRUE);
  EXPECT_OK(before_delete->NextFeature(feature.Put()));
  EXPECT_OK(dataset->Delete());
  // An empty folder means that the companion files went too, not just the .shp.
  EXPECT_TRUE(is_empty(folder.Path()));
  EXPECT_HR(before_delete->NextFeature(feature.Put()), S_FALSE);
  // The class object outlives its files and answers as an empty class.
  EXPECT_THAT(IdsOf(towns), IsEmpty());
}

}  // namespace
}  // namespace quor::test
