#include "tools_shared/shared_messages.h"

namespace korvel::tools {

namespace {

const Message kMessages[] = {
    {"args.unknown", "{0} というオプションはありません"},
    {"args.unknown_game", "{0} というオプションはありません（ゲームのオプションは + で始めるか、-- の後に書きます）"},
    {"args.blanks", "{0} に渡せる値は 1 つですが、{2} の後に {1} が続いています。空白を含む名前は二重引用符で囲んでください（例: {0} \"{2} {1}\"）"},
    {"args.no_value", "{0} の後には値（{1}）が必要です"},
    {"args.value_follows", "{0} の後には{1}が必要ですが、{2} が続いています。値は {0} のすぐ後に書いてください"},
    {"args.twice", "{0} が 2 回指定されています"},
    {"args.language", "--lang に指定できるのは ja（日本語）か en（英語）です。{0} は使えません"},
    {"args.bad", "{0}: {1}\n（使い方は {0} --help で表示できます）\n"},
    {"value.folder", "フォルダー"},
    {"value.file", "ファイル名"},
    {"value.section", "セクション名"},
    {"value.size", "大きさ"},
    {"value.language", "ja か en"},
    {"usage.help", "このヘルプを表示します"},
    {"usage.version", "プログラム名とバージョンを表示します"},
    {"usage.lang", "表示する言語を選びます: ja（日本語）または en（英語）\n{0}既定はユーザーの言語（Windows は表示言語、Linux は LANG）"},
    {"hold.prompt", "\nEnter キーを押すとこのウィンドウを閉じます。\n"},
    {"step.purpose.0", "ゲーム画面の上端に並ぶメニューのうち、マルチプレイの項目"},
    {"step.purpose.1", "同じメニューの、それより右にある別の項目（どれでもかまいません。ステップ 2 でマルチプレイの項目に戻ります）"},
    {"step.purpose.2", "もう一度マルチプレイの項目（ステップ 0 と同じ位置）"},
    {"step.purpose.3", "マルチプレイのページの左側にある、アドレスを指定してサーバーに参加するダイアログを開くボタン"},
    {"step.purpose.4", "そのダイアログのアドレス入力欄"},
    {"step.purpose.5", "ポート入力欄"},
    {"step.purpose.6", "パスワード入力欄"},
    {"step.purpose.7", "入力欄のすぐ下にある、参加を確定するボタン"},
    {"field.joinServer", "サーバーのアドレス（+joinServer のホスト）"},
    {"field.port", "ポート（+port、または +joinServer の中のポート）"},
    {"field.password", "パスワード"},
    {"follows.types", "入力欄を空にして{0}を入力します"},
    {"follows.waits_once", "SEQ_INTERVAL の待ちをもう 1 回入れます"},
    {"follows.waits_times", "SEQ_INTERVAL の待ちをもう {0} 回入れます"},
    {"follows.then", "{0}。その後 {1}"},
    // A character the JIS tables type that the game window's layout gives otherwise.
    {"jis.comes_out_as", "「{0}」→「{1}」"},
    {"jis.types_nothing", "「{0}」→（何も入力されない）"},
    {"jis.separator", "、"},
};

}  // namespace

const Catalog kSharedJapanese = catalog_of(kMessages);

}  // namespace korvel::tools
