#pragma once
// Guards that undo what they set however a step ends: the hourglass pointer
// and a window's busy flag.
#include <QtGlobal>

// The hourglass pointer while the guard lives, when there is a screen to
// show it on.
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;

private:
    bool m_aktiv;
};

// The ordinary pointer while the guard lives, over an hourglass set before:
// a question asked during a wait waits for an answer, not for the program.
class Sanduhrpause {
public:
    Sanduhrpause();
    ~Sanduhrpause();
    Sanduhrpause(const Sanduhrpause &) = delete;
    Sanduhrpause &operator=(const Sanduhrpause &) = delete;

private:
    bool m_aktiv;
};

// Sets a busy flag while the guard lives and puts back what it was before.
class Beschaeftigt {
public:
    explicit Beschaeftigt(bool &flagge) : m_flagge(flagge), m_vorher(flagge) { m_flagge = true; }
    ~Beschaeftigt() { m_flagge = m_vorher; }
    Beschaeftigt(const Beschaeftigt &) = delete;
    Beschaeftigt &operator=(const Beschaeftigt &) = delete;

private:
    bool &m_flagge;
    bool m_vorher;
};
