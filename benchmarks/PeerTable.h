// The benchmark's one table: a row a shape, the figure of each engine, ours
// over Nuspell's (of the best rounds, and the median of the rounds' own
// ratios), and the unknown words the engines found, which must agree.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct Cell {
  bool measured = false;
  double value = 0;
  long unknown = -1;  // a row of counts only
  std::string note;   // in place of a figure that is not measured

  static Cell Figure(double value) {
    Cell cell;
    cell.measured = true;
    cell.value = value;
    return cell;
  }
};

struct TableRow {
  TableRow(std::string shape, std::string unit) : shape(std::move(shape)), unit(std::move(unit)) {}

  std::string shape, unit;
  Cell ours, nuspell, hunspell;
  // The median of the rounds' ratios of ours over Nuspell, each round's two
  // figures taken moments apart; 0 where there is none.
  double roundRatio = 0;

  bool Counts() const;
  // Every engine measured found as many unknown words as the others.
  bool Agrees() const;
};

class PeerTable {
 public:
  void Add(TableRow row) { rows.push_back(std::move(row)); }
  void Print(std::FILE* out) const;
  bool Agrees() const;

 private:
  std::vector<TableRow> rows;
};
