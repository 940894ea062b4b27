// The arguments arrive as the bytes they were given, so they go on as they are.
#include "print_line_tool.h"

int main(int argc, char** argv) { return PrintLineMain(argc, argv); }
