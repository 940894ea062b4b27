#pragma once

// The fixture's whole run, over arguments in UTF-8; each system's entry
// point hands them over in that form.
int PrintLineMain(int argc, char** argv);
