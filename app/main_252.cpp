/*
 * Runs the program as build Tsl252 and returns its exit code.
 */
#include "app/run.h"

int main(int argc, char** argv) {
    return tsl::runTessaline(argc, argv, tsl::Build::Tsl252);
}
