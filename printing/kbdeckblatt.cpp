#include "printing/kbdeckblatt.h"

#include "printing/druckziel.h"
#include "printing/kbdeckblattangaben.h"

void deckblattdrucken(Druckziel &, const Deckblattangaben &) {}
