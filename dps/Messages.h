#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Every text dps writes for people, apart from the cores' own (the warning of a field that is
// not a number, the arithmetic faults, the verdicts), which stay as the windows show them.

std::string HelpText();

// The texts that need nothing but text filled in, with what fills their %s, in order.
enum class TMessage {
  HelpHint, // the line after a usage error
  // Usage errors.
  NoSubcommand,
  UnknownSubcommand, // the name
  UnknownOption,     // the option
  OptionNeedsValue,  // the option
  BadOptionValue,    // the option, its value, the values it takes
  AloneOption,       // the option
  NotUtf8Argument,
  CurrentArguments,
  ThicknessArguments,
  BatchArguments,
  FormatWithoutBatch,
  StepNotInTable, // the axis, the text given, the unit, the steps of the table
  // Reading and writing.
  StandardOutput,
  ReadError,   // the system's reason
  WriteError,  // the system's reason
  NoConverter, // the system's reason
  NoWindows1250Form,
  // The CSV file and its header.
  NotUtf8,
  UnclosedQuote,
  QuoteInField,
  AfterQuote,
  RecordTooLong,
  NoHeader,
  TwiceInHeader, // the column
  NoRows,
};

// The text in the user's language with Filled in it.
std::string MessageText(TMessage Which, std::initializer_list<std::string_view> Filled = {});

// A file and its place: the name as given (`""` when empty), standard input for "-".
std::string FileName(std::string_view Name);
std::string LineMessage(std::string_view File, long Line, std::string_view Message);

std::string NoWindows1250CharacterMessage(char Byte);
std::string MissingColumnsMessage(const std::vector<std::string_view>& Missing,
                                  const std::vector<std::string_view>& Found);
std::string FieldCountMessage(std::size_t Count, std::size_t HeaderCount);

// A batch's rows: how many, how many passed, failed and had no verdict.
std::string SummaryMessage(long Rows, long Passed, long Failed, long Unjudged);
