// korvel-explain --rehearse の日本語: 練習のジョインとその判定。
#include "explain/messages.h"

namespace korvel::explain {

namespace {

// The keys and the meaning of each numbered argument must stay equal to the English table, but the
// order inside a sentence is free. In rehearse.field_wrong the total {2} comes before the count
// {1}: for 2 wrong characters of 40 this text names 40 first, the English one 2 first.
// machine.raise_covered swaps {0} and {1} in the same way. Exit code 3 is written out in both
// rehearse.verdict_wrong and usage.rehearse_exit, so a changed code means editing both rows in
// both languages. The texts go beyond ASCII, so their bytes depend on the character sets the
// compiler is told to use.
const tools::Message kMessages[] = {
    {"usage.rehearse",
     "  --rehearse          この PC で練習のジョインをします。korvel-explain 自身の練習用\n"
     "                      ウィンドウをゲームのウィンドウと同じ位置と大きさで（なければ\n"
     "                      --window の大きさ、それもなければ 800 x 600 で）開き、korvel の\n"
     "                      クイックジョインそのものが korvel.ini とゲームのオプションどおりに\n"
     "                      クリックと入力をします。パスワード欄には本当のパスワードではなく、\n"
     "                      korvel が入力できるすべての文字を並べた確認用の文字列を入力します。\n"
     "                      クリックと文字が一つずつ意図どおりに届いたかを表示します。ゲームには\n"
     "                      何も届きません\n"},
    {"usage.rehearse_exit",
     "--rehearse の終了コード: 0 はクリックと文字がすべて意図どおりに届いたとき、3 は届かな\n"
     "かったものがあるとき（または練習のジョインができなかったとき）です。\n"},
    {"args.rehearse_picture", "--picture と --rehearse は一緒に使えません。1 つずつ実行してください"},
    {"rehearse.unavailable",
     "korvel-explain --rehearse は Windows か Wine で動かしてください。このプログラムからはウィンドウが見えないため、"
     "練習のジョインはできません。\n"},
    {"rehearse.title",
     "korvel-explain --rehearse: 練習のジョインです。korvel のクイックジョインそのものを、ゲームではなく "
     "korvel-explain 自身の練習用ウィンドウに対して実行しました。\n"},
    {"rehearse.window", "練習用ウィンドウ: {0}、位置 {1}。ジョインを始める前に、前面に出さずに表示しました。\n"},
    {"rehearse.probe",
     "パスワード欄には、本当のパスワードではなく korvel が入力できる {0} 文字を並べた確認用の文字列を入力しました。"
     "以下に出てくる文字はこの確認用の文字列のものです。\n"},
    {"rehearse.quick_join_off",
     "korvel.ini でクイックジョインがオフです（[QUICK_JOIN] セクションの QUICK_JOIN が 1 ではありません）。"
     "korvel はゲームを起動するだけでジョインはしないので、練習するジョインがありません。\n"},
    {"rehearse.no_window",
     "練習用ウィンドウを表示できませんでした（そのプロセスが起動しなかったか、ウィンドウを出しませんでした）。"
     "クリックも入力もしていません。\n"},
    {"rehearse.not_planned",
     "korvel のクイックジョインは最初のステップの前に止まりました。練習用ウィンドウが応答しなかったか、位置が定まり"
     "ませんでした。\n"},
    {"rehearse.step_at_point", "ステップ {0}（{1}）: クリックはその位置 {2} に届きました。\n"},
    {"rehearse.step_elsewhere",
     "ステップ {0}（{1}）: クリックは別の位置に届きました。練習用ウィンドウの {2} で、本来の位置 {5} から ({3}, {4}) "
     "ピクセルずれています。\n"},
    {"rehearse.step_missing", "ステップ {0}（{1}）: {2} のクリックは練習用ウィンドウに届きませんでした。\n"},
    {"rehearse.stopped", "ジョインはステップ {0} で止まりました: {1}\n"},
    {"rehearse.stop.not_in_front",
     "練習用ウィンドウが前面にありませんでした。Windows が前面に出すのを断ったか（フォアグラウンドロック）、"
     "別のウィンドウが前面を取りました。本番のジョインでも korvel は同じようにここで止まり、何も送りません。"},
    {"rehearse.stop.not_answering", "練習用ウィンドウが時間内に応答しませんでした。"},
    {"rehearse.stop.point_covered",
     "{0} の上にほかのプログラムのウィンドウがあるため、korvel はそこをクリックせずに止まりました。"
     "ジョインの前に、そのウィンドウ（オーバーレイや最前面に置いたブラウザーなど）を閉じるか動かしてください。"},
    {"rehearse.stop.field_covered",
     "クリックのあとで {0} の上にほかのプログラムのウィンドウが来たため、korvel は何も入力せずに止まりました。"},
    {"rehearse.stop.typing_stopped",
     "入力中に練習用ウィンドウが前面かキーボードのフォーカスを失ったため、残りは送られませんでした。"},
    {"rehearse.stop.screen_not_seen",
     "SEQ_WATCH=2 なのでステップの画面を待ちましたが、現れませんでした。練習用ウィンドウにはゲームの画面が出ないので、"
     "SEQ_WATCH=0 か 1 で練習してください。"},
    {"rehearse.stop.window_moved", "korvel がクリック位置を決めたあとで、練習用ウィンドウが動いたか大きさが変わりました。"},
    {"rehearse.field.address", "サーバーのアドレス"},
    {"rehearse.field.port", "ポート"},
    {"rehearse.field.password", "パスワード欄（確認用の文字列）"},
    {"rehearse.field_as_meant", "  {0}への入力: すべての文字が意図どおりに届きました（{1} 文字）。\n"},
    {"rehearse.field_wrong", "  {0}への入力: {2} 文字のうち {1} 文字が意図どおりに届きませんでした: {3}。\n"},
    {"rehearse.field_extra", "  {0}への入力: korvel が入力したより {1} 文字多く届きました。\n"},
    {"rehearse.arrived_as", "「{0}」が「{1}」として届いた"},
    {"rehearse.arrived_nothing", "「{0}」が届かなかった"},
    {"rehearse.separator", "、"},
    {"rehearse.hint_jis",
     "KEY_LAYOUT=JIS（または KEY_LAYOUT なし）は日本語（JIS）キーボード用に入力しますが、このキーボードは JIS では"
     "ありません。korvel.ini の [QUICK_JOIN] セクションで KEY_LAYOUT=AUTO にしてください。\n"},
    {"rehearse.hint_layout",
     "KEY_LAYOUT=AUTO ではウィンドウのキーボード配列からキーを決めますが、入力方式（IME）がオンだと届く文字が"
     "変わります。半角/全角キーで IME をオフにして、もう一度練習してください。\n"},
    {"rehearse.hint_caps_lock",
     "英字が大文字と小文字逆に届きました。Caps Lock が korvel の読んだ状態と違います。ジョインの前に Caps Lock を"
     "オフにしてください。\n"},
    {"rehearse.verdict_ok", "判定: クリックも文字もすべて意図どおりに届きました。\n"},
    {"rehearse.verdict_wrong", "判定: 意図どおりに届かなかったものがあります（終了コード 3）。\n"},
    {"machine.title", "この PC の動作（秘密の情報は含みません。質問にそのまま貼り付けられます）:\n"},
    {"machine.windows", "  Windows: バージョン {0}（RtlGetVersion）\n"},
    {"machine.wine", "  Windows: Wine {0}。Windows {1} と報告しています（RtlGetVersion）\n"},
    {"machine.windows_unknown", "  Windows: バージョンを読み取れません（RtlGetVersion）\n"},
    {"machine.scale", "  ゲームウィンドウのモニターの表示スケール: {0} %（{1} dpi）\n"},
    {"machine.scale_unknown",
     "  ゲームウィンドウのモニターの表示スケール: わかりません（GetDpiForMonitor には Windows 8.1 以降が必要です）\n"},
    {"machine.layout_jis", "  キーボード配列: {0}。JIS の表が合っています（押すキーがすべてその文字になります）\n"},
    {"machine.layout_not_jis", "  キーボード配列: {0}。JIS の表が合っていません: {1}\n"},
    {"machine.ime", "  入力方式（IME）: ゲームウィンドウ {0}、練習用ウィンドウ {1}\n"},
    {"machine.ime_on", "オン"},
    {"machine.ime_off", "オフ"},
    {"machine.ime_unknown", "わかりません"},
    {"machine.no_game", "起動していません"},
    {"machine.rights_same",
     "  権限: ゲームは korvel-explain と同じかそれより低い権限で動いているので、クリックとキーが届きます\n"},
    {"machine.rights_higher",
     "  権限: ゲームが高い権限（管理者）で動いています。Windows は、権限の低いプログラムから送られたクリックとキーを"
     "捨てます（UIPI）\n"},
    {"machine.rights_unknown", "  権限: ゲームのプロセスの権限はわかりません\n"},
    {"machine.caps_lock_on", "  Caps Lock: オン（読み取った状態）\n"},
    {"machine.caps_lock_off", "  Caps Lock: オフ（読み取った状態）\n"},
    {"machine.caps_lock_wine", "  （Wine はランプの状態にかかわらず Caps Lock をオフと読みます）\n"},
    {"machine.raise_worked",
     "  前面に出す操作: 成功。練習用ウィンドウはそのあとも前面にあり、{1} 個のクリック位置すべてで一番上に"
     "ありました\n"},
    {"machine.raise_covered",
     "  前面に出す操作: 練習用ウィンドウはそのあと前面にありましたが、一番上にあったのは {1} 個のクリック位置のうち "
     "{0} 個だけです。ほかの位置ではほかのウィンドウが上にあります\n"},
    {"machine.raise_not_in_front",
     "  前面に出す操作: 失敗。練習用ウィンドウはそのあと前面になく、{1} 個のクリック位置のうち {0} 個で一番上に"
     "ありました\n"},
    {"machine.profile_keeps",
     "  システムの設定ファイル書き込み（一時フォルダーの試し用ファイルで確認）: ほかの行はそのまま残ります\n"},
    {"machine.profile_changes",
     "  システムの設定ファイル書き込み（一時フォルダーの試し用ファイルで確認）: ほかの行も変わります（空行、"
     "「=」の前後の空白、値の後ろのコメント）\n"},
    {"machine.profile_unknown", "  システムの設定ファイル書き込み: 試し用ファイルで確認できませんでした\n"},
};

}  // namespace

// Built by the same call as the English catalog, so the two differ in their rows alone. Nothing on
// this line compares the two tables: a key present in one and absent from the other would still
// compile here. Joined pieces follow the language as well: rehearse.separator is a Japanese comma
// without a blank, where the English one is a comma and a blank, so code that lists several
// characters should take the separator from the catalog rather than write its own.
const tools::Catalog kRehearseJapanese = tools::catalog_of(kMessages);

}  // namespace korvel::explain
