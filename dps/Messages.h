#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every text dps writes for people, apart from the cores' own (the warning of a field that is
// not a number, the arithmetic faults, the verdicts), which stay as the windows show them.

std::string HelpText();
std::string HelpHint(); // the line after a usage error

// Usage errors.
std::string NoSubcommandMessage();
std::string UnknownSubcommandMessage(std::string_view Name);
std::string UnknownOptionMessage(std::string_view Option);
std::string OptionNeedsValueMessage(std::string_view Option);
std::string BadOptionValueMessage(std::string_view Option, std::string_view Value,
                                  std::string_view Allowed);
std::string AloneOptionMessage(std::string_view Option);
std::string NotUtf8ArgumentMessage();
std::string CurrentArgumentsMessage();
std::string ThicknessArgumentsMessage();
std::string BatchArgumentsMessage();
std::string FormatWithoutBatchMessage();
std::string StepNotInTableMessage(std::string_view Axis, std::string_view Text,
                                  std::string_view Unit, std::string_view Allowed);

// A file and its place: the name as given (`""` when empty), standard input for "-".
std::string FileName(std::string_view Name);
std::string LineMessage(std::string_view File, long Line, std::string_view Message);
std::string StandardOutputName();

// Reading and writing.
std::string ReadErrorMessage(std::string_view System);
std::string WriteErrorMessage(std::string_view System);
std::string NoConverterMessage(std::string_view System);
std::string NoWindows1250CharacterMessage(char Byte);
std::string NoWindows1250FormMessage();

// The CSV file and its header.
std::string NotUtf8Message();
std::string UnclosedQuoteMessage();
std::string QuoteInFieldMessage();
std::string AfterQuoteMessage();
std::string RecordTooLongMessage();
std::string NoHeaderMessage();
std::string TwiceInHeaderMessage(std::string_view Column);
std::string MissingColumnsMessage(const std::vector<std::string_view>& Missing,
                                  const std::vector<std::string_view>& Found);
std::string FieldCountMessage(std::size_t Count, std::size_t HeaderCount);
std::string NoRowsMessage();

// A batch's rows: how many, how many passed, failed and had no verdict.
std::string SummaryMessage(long Rows, long Passed, long Failed, long Unjudged);
