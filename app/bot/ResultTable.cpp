/*
 * Formats the levels' results as a fixed-width text table, adding up wins and times as it goes for
 * the closing line.
 */
#include "app/bot/ResultTable.h"

#include <fmt/format.h>

namespace bot {

std::string FormatResultTable(const std::vector<LevelResult>& results) {
    // These column widths repeat those of the row format in the loop; change both together or the
    // headings drift off their columns.
    std::string out = fmt::format(
        "{:>5}  {:<4}  {:>7}  {:>6}  {:>6}  {:>5}  {:>6}  {:>5}  {:>4}  {:>7}  {}\n", "level",
        "end", "time s", "wall s", "coins", "train", "player", "shots", "hits", "killed", "reason");
    int won = 0;
    double game = 0.0;
    double wall = 0.0;
    for (const LevelResult& r : results) {
        out += fmt::format(
            "{:>5}  {:<4}  {:>7.1f}  {:>6.2f}  {:>6}  {:>5.0f}  {:>6.0f}  {:>5}  {:>4}  {:>7}  "
            "{}\n",
            r.level, r.won ? "won" : "lost", r.gameSeconds, r.wallSeconds, r.coins, r.trainHealth,
            r.playerHealth, r.shotsFired, r.shotsHit,
            fmt::format("{}/{}", r.enemiesKilled, r.enemies), r.reason);
        won += r.won ? 1 : 0;
        game += r.gameSeconds;
        wall += r.wallSeconds;
    }
    // 300 s of game time in 1.5 s of wall time prints 200x. With no results the division is
    // skipped and the line reads 0x.
    out += fmt::format("won {} of {}; {:.1f} s of game time in {:.2f} s of wall time ({:.0f}x)\n",
                       won, results.size(), game, wall, wall > 0.0 ? game / wall : 0.0);
    return out;
}

}  // namespace bot
