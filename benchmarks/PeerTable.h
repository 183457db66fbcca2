// The benchmark's one table: a row a shape, the figure of each engine, ours
// over Nuspell's, and the unknown words the engines found, which must agree.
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
