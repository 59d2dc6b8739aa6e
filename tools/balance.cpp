// balance: plays headless races of every level at a few autopilot skills and writes the balance
// report and chart (balance --help).
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/balance_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return Tolvane::Balance::RunBalance(argc > 0 ? argv[0] : "balance", args, std::cout, std::cerr);
}
