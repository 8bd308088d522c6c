#pragma once
// The pages a print job draws on: the current target and the step to the next
// page. On the printer the next page is a new sheet on the same target; in the
// preview it is a new page, which becomes the target.
class Druckziel;

class Seitenfolge {
public:
    virtual ~Seitenfolge() = default;
    Druckziel *ziel = nullptr;
    virtual void neueSeite() = 0;
};
