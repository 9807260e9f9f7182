/*
 * Hands the process arguments to RunGarrison and returns its exit status.
 */
#include "app/GarrisonCli.h"

int main(int argc, char** argv) {
  return garrison::RunGarrison(argc, argv);
}
