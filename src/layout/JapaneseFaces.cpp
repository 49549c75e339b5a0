/*
 * Holds the one table of Japanese faces, each with its Japanese name, ASCII name and kind, and
 * returns it as a span over static constexpr storage, so the span and its string pointers stay
 * valid for the whole program.
 */
#include "JapaneseFaces.h"

namespace pluvane {

std::span<const JapaneseFace> japaneseFaces()
{
    using enum JapaneseFaceKind;
    // Several faces share each kind, so a front-to-back search by kind finds the first one listed:
    // ＭＳ Ｐゴシック for ProportionalGothic, ＭＳ ゴシック for Gothic.
    static constexpr JapaneseFace faces[] = {
        { "ＭＳ Ｐゴシック", "MS PGothic", ProportionalGothic },
        { "ＭＳ ゴシック", "MS Gothic", Gothic },
        { "ＭＳ Ｐ明朝", "MS PMincho", ProportionalMincho },
        { "ＭＳ 明朝", "MS Mincho", Mincho },
        { "ＭＳ ＵＩ ゴシック", "MS UI Gothic", ProportionalGothic },
        { "メイリオ", "Meiryo", ProportionalGothic },
        { "游ゴシック", "Yu Gothic", ProportionalGothic },
        { "游ゴシック Light", "Yu Gothic Light", ProportionalGothic },
        { "游ゴシック Medium", "Yu Gothic Medium", ProportionalGothic },
        { "游明朝", "Yu Mincho", ProportionalMincho },
        { "游明朝 Light", "Yu Mincho Light", ProportionalMincho },
        { "游明朝 Demibold", "Yu Mincho Demibold", ProportionalMincho },
        { "BIZ UDゴシック", "BIZ UDGothic", Gothic },
        { "BIZ UDPゴシック", "BIZ UDPGothic", ProportionalGothic },
        { "BIZ UD明朝 Medium", "BIZ UDMincho Medium", Mincho },
        { "BIZ UDP明朝 Medium", "BIZ UDPMincho Medium", ProportionalMincho },
        { "ＨＧｺﾞｼｯｸE", "HGGothicE", Gothic },
        { "ＨＧｺﾞｼｯｸM", "HGGothicM", Gothic },
        { "ＨＧ明朝B", "HGMinchoB", Mincho },
        { "ＨＧ明朝E", "HGMinchoE", Mincho },
        { "ＨＧ丸ｺﾞｼｯｸM-PRO", "HGMaruGothicMPRO", Gothic },
        { "ＨＧ創英角ｺﾞｼｯｸUB", "HGSoeiKakugothicUB", Gothic },
        { "ＨＧ正楷書体-PRO", "HGSeikaishotaiPRO", Mincho },
        { "ＨＧ行書体", "HGGyoshotai", Mincho },
        { "ＨＧ教科書体", "HGKyokashotai", Mincho },
    };
    // The array converts to the span without copying.
    return faces;
}

} // namespace pluvane
