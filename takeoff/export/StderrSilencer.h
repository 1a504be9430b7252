#pragma once

// While it lives, what the process writes to its standard error goes nowhere; the old standard
// error comes back when it goes. libxlsxwriter prints its own English "[ERROR] …" lines there
// on every failure, with no switch to stop it, and its failures reach the user as our own
// Chinese sentence instead.
class StderrSilencer
{
public:
    StderrSilencer();
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer &) = delete;
    StderrSilencer &operator=(const StderrSilencer &) = delete;

private:
    int m_saved = -1;
};
