/*
 * Formats the benchmark's table and decides whether the engines agreed on unknown words. Print
 * sizes the shape column to the longest shape, then writes each row with Figure for the three
 * engines, Ratio for ours over Nuspell and for the round median, and Unknown for the counts. A
 * row's agreement looks only at engines that were measured and hold a count of 0 or more.
 */
#include "benchmarks/PeerTable.h"

#include <algorithm>

namespace {

std::string Figure(const Cell& cell, const std::string& unit) {
  // An unmeasured cell shows its note, or "-" when it has none.
  if (!cell.measured) return cell.note.empty() ? "-" : cell.note;
  char text[32];
  // Throughput prints whole, any other unit with one decimal: 1234567.8 words/s shows as 1234568,
  // 12.34 of another unit as 12.3.
  std::snprintf(text, sizeof text, unit == "words/s" ? "%.0f" : "%.1f", cell.value);
  return text;
}

std::string Unknown(const TableRow& row) {
  if (!row.Counts()) return "";
  // When the counts agree, one stands for all: ours when measured, else Nuspell's.
  if (row.Agrees()) return std::to_string(row.ours.measured ? row.ours.unknown : row.nuspell.unknown);
  // Otherwise each measured engine's count is listed, e.g. "DIFFER: ours 120 Nuspell 118".
  std::string text = "DIFFER:";
  const auto add = [&](const char* name, const Cell& cell) {
    if (cell.measured) text += std::string(" ") + name + " " + std::to_string(cell.unknown);
  };
  add("ours", row.ours);
  add("Nuspell", row.nuspell);
  add("Hunspell", row.hunspell);
  return text;
}

// A ratio to three places, or "-" for none.
std::string Ratio(double ratio) {
  // 0 or less means no ratio; Print passes 0 when ours or Nuspell lacks a figure or Nuspell's
  // figure is 0.
  if (ratio <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", ratio);
  return text;
}

}  // namespace

bool TableRow::Counts() const {
  return (ours.measured && ours.unknown >= 0) || (nuspell.measured && nuspell.unknown >= 0) ||
         (hunspell.measured && hunspell.unknown >= 0);
}

bool TableRow::Agrees() const {
  // found is -1 until the first counted engine; a row with no counts, or only one, agrees.
  long found = -1;
  for (const Cell* cell : {&ours, &nuspell, &hunspell}) {
    if (!cell->measured || cell->unknown < 0) continue;
    if (found >= 0 && cell->unknown != found) return false;
    found = cell->unknown;
  }
  return true;
}

void PeerTable::Print(std::FILE* out) const {
  // At least as wide as the heading "shape".
  size_t width = 5;
  for (const TableRow& row : rows) width = std::max(width, row.shape.size());
  const int w = static_cast<int>(width);
  std::fprintf(out, "%-*s  %-7s  %12s  %12s  %12s  %12s  %12s  %s\n", w, "shape", "unit", "ours", "Nuspell",
               "Hunspell", "ours/Nuspell", "round median", "unknown words");
  for (const TableRow& row : rows) {
    // Nuspell's figure must be above 0 to divide by it.
    const bool both = row.ours.measured && row.nuspell.measured && row.nuspell.value > 0;
    const std::string ratio = Ratio(both ? row.ours.value / row.nuspell.value : 0);
    const std::string median = Ratio(row.roundRatio);
    std::fprintf(out, "%-*s  %-7s  %12s  %12s  %12s  %12s  %12s  %s\n", w, row.shape.c_str(), row.unit.c_str(),
                 Figure(row.ours, row.unit).c_str(), Figure(row.nuspell, row.unit).c_str(),
                 Figure(row.hunspell, row.unit).c_str(), ratio.c_str(), median.c_str(), Unknown(row).c_str());
  }
}

bool PeerTable::Agrees() const {
  return std::all_of(rows.begin(), rows.end(), [](const TableRow& row) { return row.Agrees(); });
}
