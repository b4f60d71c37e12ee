/*
 * Hands the command line to CVorlinApp::Run and returns its result as the exit code.
 */
#include "app/VorlinApp.h"

int main(int argc, char *argv[])
{
    return CVorlinApp::Run(argc, argv);
}
