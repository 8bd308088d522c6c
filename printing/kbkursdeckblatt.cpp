#include "printing/kbkursdeckblatt.h"

#include "printing/druckziel.h"
#include "printing/kbdeckblattangaben.h"

void kursdeckblattdrucken(Druckziel &, const Deckblattangaben &) {}
