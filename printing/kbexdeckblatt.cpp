#include "printing/kbexdeckblatt.h"

#include "printing/druckziel.h"
#include "printing/kbdeckblattangaben.h"

void exdeckblattdrucken(Druckziel &, const Deckblattangaben &) {}
