#include "app/registrations.h"

int main(int argc, char** argv) { return lumivex::runLumivex(argc, argv, lumivex::allWindowRegistrations()); }
