#pragma once

// Questions to the print service, each on a connection of its own with bounded waits, so that a
// print server that is down or does not answer never holds the window for long.

#include <string>

// Whether the print server answers a request at all.
bool PrintServerAnswers();

// Whether the print server has the printer and says it accepts jobs now.
bool AcceptsJobs(const std::string& Printer);

// Whether the last request this thread made of the print service succeeded: the one that
// handed over the last job, when nothing else asked since.
bool LastRequestSucceeded();
