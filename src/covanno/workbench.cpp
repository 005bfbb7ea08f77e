/*
 * Loads a feature's annotation record into the shared workbench and derives from it the texts of
 * its pieces and its leader line. ReadAnnotationRecord comes first, since the other two work on
 * the record it leaves.
 */
#include "covanno/workbench.h"

#include <algorithm>
#include <cstring>

#include "plotra/host/system.h"

namespace quor::plotra::covanno {

void WorkingLine::Fill(std::span<const WKSPoint> data_points) const {
  points->SetWKSPoints(static_cast<LONG>(data_points.size()), data_points.data());
}

bool Workbench::ReadAnnotationRecord(IFeature* feature) {
  // Cleared first, so that a buffer shorter than the record leaves zeros behind it and nothing of
  // the previous annotation.
  record = {};
  const auto holder = Get(As<IAnnotationFeatureRecord>(feature), &IAnnotationFeatureRecord::get_Record);
  const BYTE* bytes = nullptr;
  LONG size = 0;
  if (!holder || FAILED(holder->GetBuffer(&bytes, &size))) return false;
  if (bytes && size > 0) std::memcpy(&record, bytes, std::min(static_cast<size_t>(size), sizeof record));
  return true;
}

StringArray Workbench::PieceTexts() const {
  String text = ReplaceAll(code_page.Source2Native(record.Text()), kStoredLineBreak, kLineBreak);
  if (!record.HasPieces()) return {std::move(text)};
  if (text.empty()) return {};
  // An empty piece keeps its place, so that the others stay with their points.
  StringArray pieces = Split(text, kPieceSeparator);
  // Only ever shortens: for a record of three pieces, five parts become three, but two stay two.
  pieces.resize(std::min(pieces.size(), static_cast<size_t>(record.PieceCount())));
  return pieces;
}

IPolyline* Workbench::TraceLeader(const TextSpace& space) const {
  if (record.Leader().empty()) return nullptr;
  leader_line.Fill(record.Leader());
  space.DataToMap(leader_line.curve);
  leader_line.curve->ApplyTolerance(0);
  return leader_line.curve;
}

}  // namespace quor::plotra::covanno
