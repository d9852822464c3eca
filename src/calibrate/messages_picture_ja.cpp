// korvel-calibrate's words for its page of the presses (--picture), in Japanese.
#include "calibrate/messages.h"

namespace korvel::calibrate {

namespace {

const tools::Message kMessages[] = {
    {"picture_empty", "--picture にはファイル名が必要です"},
    {"usage_picture_label", "--picture FILE"},
    {"usage_picture",
     "FILE にも書き出します。ゲームウィンドウの画像に、8 回のクリックと\n"
     "{0}korvel の自動計算の位置を載せた 1 つの Web ページ（HTML、外部のファイルを\n"
     "{0}参照しません）です。パスワードは載りません"},
    {"picture.written", "クリックした位置のページを {0} に書き出しました\n"},
    {"picture.not_written", "ページを {0} に書き出せませんでした\n"},
    {"picture.title", "クリックした位置と korvel の自動計算の位置"},
    {"picture.window_place", "ゲームウィンドウ: {0} × {1} ピクセル、左上隅は画面上の {2} です。"},
    {"picture.captured", "画像は、8 回目のクリックの直後に画面に表示されていたゲームウィンドウです。"},
    {"picture.not_captured", "ここでは画面を取り込めなかったため、画像はウィンドウの大きさで描いた枠です。"},
    {"picture.band",
     "パスワードが写らないように、パスワード入力欄の位置（ステップ 6 でクリックした位置と自動計算の位置）を中心に、"
     "ウィンドウの幅で高さ {0} ピクセルの帯を画像から消しています。"},
    {"picture.legend",
     "番号の付いた丸がクリックした位置、輪が korvel が自分でクリックする位置（SEQ_AUTO_CALC=1）で、"
     "同じステップの 2 つを線で結んでいます。"},
    {"picture.alt", "ゲームウィンドウ"},
    {"picture.presses", "8 回のクリック"},
    {"picture.farthest", "最も離れているのはステップ {0} で、自動計算の位置から {1} ピクセルです。"},
    {"picture.verdict_close",
     "どのクリックも自動計算の位置から {0} ピクセル以内で、手でクリックしたときのずれの範囲です。自動計算の位置で"
     "合っているので、SEQ_AUTO_CALC=1 でも同じように動きます。"},
    {"picture.verdict_far",
     "{0} ピクセルを超えてずれていて、手のずれでは説明できません。このゲーム画面には自動計算の位置が合わないので、"
     "クリックした位置を使ってください（korvel-calibrate --write で保存できます）。"},
    {"picture.step", "ステップ {0}"},
    {"picture.step_is", "{0}。"},
    {"picture.step_does", "{0}。この後 korvel は{1}。"},
    {"picture.press", "{0}クリックした位置は {1}、自動計算の位置は {2} で、{3} ピクセル離れています（{4}, {5}）。"},
};

}  // namespace

// Without the extern declaration in calibrate/messages.h this const object would be private to the
// file, and messages() could not link to it.
const tools::Catalog kPictureJapanese = tools::catalog_of(kMessages);

}  // namespace korvel::calibrate
