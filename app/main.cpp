/*
 * Passes the arguments to run_app, whose result becomes the exit status.
 */
#include "app/app.h"

int main(int argc, char** argv) { return ih::run_app(argc, argv); }
