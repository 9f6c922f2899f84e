#pragma once

// The texts that core and io write for a reader: the log's lines, the class
// set's sheets, the messages. Russian by default, the sources' language;
// a program that speaks another language fills the table once at start-up,
// before anything is solved or read (vetrama_language does so from its
// translation), and every text is taken from it. Parts that vary are
// written %1, %2, ... so that a language may order them its own way.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vetrama {

enum class TextId : int {
    TaskHeading,
    Condition,
    SolutionHeading,
    StepHeading,
    Alternatives,
    OptimalPath,
    FoundPath,
    CostLine,
    ClosedOutsideBranch,
    LogDigits,
    Attention,
    RecordNotProved,
    ContinueToProve,
    NoTourFound,
    NoMovesLeft,
    PathThroughForbidden,
    TourMayBeInBranches,
    ContinueToFindTour,
    NoConstants,
    RowConstants,
    ColumnConstants,
    ConstantsSum,
    IncludedEdgesCost,
    BoundSum,
    ZeroPenalties,
    CellChosen,
    CellChosenFirstOfEqual,
    ExcludeBound,
    IncludeBound,
    StruckRowAndColumn,
    StruckRow,
    StruckColumn,
    StruckClosesTour,
    StruckForbiddenOne,
    StruckForbiddenMany,
    BoundsFloor,
    LastEdge,
    TieFollowsInclusion,
    TieFollowsExclusion,
    FollowInclusion,
    FollowExclusion,
    NoZeroCells,
    ContinuationHeading,
    FirstBranchRecord,
    FirstBranchNoTour,
    OpenBranches,
    BranchTaken,
    BranchIncluded,
    BranchExcluded,
    BoundRaised,
    DeadEndRow,
    DeadEndColumn,
    CutOff,
    NewRecord,
    NotCheaper,
    DescentLeft,
    NoOpenBranchesLeft,
    OpenBranchesCut,
    NoTourAtAll,
    BranchesExamined,
    OptimalTourCount,
    MoreOptimalTours,
    StepLimit,
    TooManyBranches,
    Overflow,
    NotAFloat,
    NotAnInteger,
    CostLimit,
    TooManyRows,
    WrongRowCount,
    WrongTokenCount,
    RulesLine,
    TieExcludeRule,
    TieIncludeRule,
    BestFirstOrder,
    DescentOrder,
    SheetNameLine,
    SheetStatement,
    SheetCorner,
    SheetLegend,
    ClassCountRange,
    ClassFirstVariant,
    ClassLastVariant,
    ClassCities,
    ClassCosts,
    ClassCostOrder,
    ClassForbiddenShare,
    ClassCannotDraw,
    ClassVariantFile,
    ContinuedPageHeading,
    PageNumber,
    SearchTreeHeading,
    BadTaskFile,
    TaskFileTooShort,
    NewerTaskFile,
    CostOutOfRangeInFile,
    ReasonNotFound,
    ReasonInvalidName,
    ReasonTooManyFiles,
    ReasonAccessDenied,
    ReasonDiskFull,
    ReasonNotRegular,
    ReasonTooLarge,
    ReasonIoError,
    Count
};

inline constexpr int TextCount = static_cast<int>(TextId::Count);

// The context in which the translations of these texts are found.
inline constexpr const char *TextContext = "CoreText";

// The text in Russian, as the sources write it (the translation's source).
[[nodiscard]] const char *SourceText(TextId id);

// The text as the table holds it now.
[[nodiscard]] const std::string &Text(TextId id);
// The text with %1, %2, ... replaced by the arguments in order (at most
// nine); an argument is put in as it is, never read for markers itself.
[[nodiscard]] std::string Text(TextId id, std::initializer_list<std::string_view> arguments);
// The pattern with %1, %2, ... replaced as above.
[[nodiscard]] std::string FillText(std::string_view pattern,
                                   std::initializer_list<std::string_view> arguments);
// Replaces the text of id; the table starts with the Russian texts.
void SetText(TextId id, std::string text);

} // namespace vetrama
