/*
 * Supplies the Japanese wording of korvel-explain's command-line errors, help, launcher and
 * settings sections, notes and page of click positions, as pairs of a message id and a text. The
 * texts keep numbered places such as {0} for values known only at run time, so no sentence is put
 * together here. The table is private to this translation unit, and the catalog made from it at
 * the end is what other code can be given. The quick-join sections and the captions of the
 * recorded patches have tables and catalogs of their own, so an id such as label.window has no
 * entry here.
 */
#include "explain/messages.h"

namespace korvel::explain {

namespace {

const tools::Message kMessages[] = {
    // コマンドラインと、レポートの前に出るエラー。
    {"args.dir_empty", "--dir にはフォルダーが必要です"},
    {"args.exe", "--exe にはフォルダーを含まないファイル名を指定してください: {0}"},
    {"args.window",
     "{0} には 幅x高さ[+X+Y][,caption] の形で指定してください（例: 800x600、800x600+100+50,caption）: {1}"},
    {"no_folder", "フォルダー {0} がありません"},
    {"no_full_path", "フォルダー {0} のフルパスを取得できません"},
    // --help。
    {"usage.intro",
     "使い方: korvel-explain [オプション...] [--] [ゲームのオプション...]\n"
     "\n"
     "サーバーブラウザーがゲームのオプション（例: +joinServer 10.0.0.5 +port 16567 +password secret）\n"
     "を付けて korvel.exe を起動したら korvel が何をするかと、その理由を表示します。読み取る設定、\n"
     "組み立てるゲームのコマンドライン、ゲームを起動するのか、起動中のゲームのウィンドウでクイック\n"
     "ジョインするのか、そしてクイックジョインならゲームウィンドウ、8 つのクリック位置、送るキーです。\n"
     "korvel 自身のコードを動かしますが、ゲームの起動、クリック、キー入力、ファイルへの書き込みは\n"
     "いっさいしません。読み取るのは設定ファイル、ウィンドウ、システムの寸法、キーボードだけです。\n"
     "ゲームウィンドウは、korvel が求めたときに最前面に出るものとして扱います。\n"},
    {"usage.browser",
     "\n"
     "サーバーブラウザーが実際に何を送っているかを見るには、ブラウザーで起動するゲームの実行ファイルを\n"
     "一度だけ korvel-explain.exe（ゲームフォルダーの korvel.exe の横に置きます）に変えてサーバーに\n"
     "参加し、表示を読んだら korvel.exe に戻してください。自分のオプションを何も付けずに起動されると\n"
     "（引数がないか、最初の引数が '+' で始まるとき）、korvel-explain はコマンドラインを korvel と同じく\n"
     "ブラウザーが送ったとおりに受け取り、自分のフォルダーをゲームフォルダーとして扱います。目に見える\n"
     "自分専用のコンソールウィンドウ（ブラウザーから起動したとき）では、最後に「Enter キーを押すと\n"
     "このウィンドウを閉じます。」と表示して Enter キーを待ちます。コマンドプロンプト、Wine を動かす\n"
     "端末、出力のリダイレクト、ほかのプログラムからのコンソールウィンドウなしの起動では、待たずに\n"
     "終了します。\n"},
    {"usage.dir",
     "\n"
     "オプション:\n"
     "  --dir ゲームフォルダー  korvel.exe があるフォルダー（既定: 現在のフォルダー）。\n"
     "                      空白を含むフォルダーは二重引用符で囲みます: --dir \"C:\\Games\\My Game\"\n"},
    {"usage.dir_own",
     "\n"
     "オプション:\n"
     "  --dir ゲームフォルダー  korvel.exe があるフォルダー（既定: 現在のフォルダー。\n"
     "                      自分のオプションなしで起動されたときは korvel-explain のフォルダー）。\n"
     "                      空白を含むフォルダーは二重引用符で囲みます: --dir \"C:\\Games\\My Game\"\n"},
    {"usage.options",
     "  --exe ファイル名     そのフォルダーでの korvel のファイル名（既定: korvel.exe）\n"
     "  --window 幅x高さ[+X+Y][,caption]\n"
     "                      ゲームウィンドウを探す代わりに、これを起動中のゲームのウィンドウとして\n"
     "                      扱います。幅x高さは枠とタイトルバーを含む外側の大きさ（間は x か ×）、\n"
     "                      +X+Y はモニター上の左上隅の位置（既定 +0+0、-N は負の座標）です。\n"
     "                      \",caption\"（大文字小文字は問いません）を付けるとタイトルバーありの\n"
     "                      ウィンドウ、付けなければタイトルバーなしのウィンドウになります\n"
     "  --client 幅x高さ[+X+Y][,caption]\n"
     "                      --window と同じですが、幅x高さはゲーム画面（ゲームで設定した解像度）の\n"
     "                      大きさです。このシステムの枠とタイトルバーを足します。+X+Y はこの場合も\n"
     "                      外側の隅の位置です\n"
     "  --caps-lock         キーボードの状態にかかわらず、Caps Lock をオンとして扱います\n"
     "  --show-secrets      パスワードをそのまま表示します。付けないときは、+password と\n"
     "                      +playerPassword の値（中の '+' より後の部分も含めて）と USER_PASSWORD\n"
     "                      を、どこに出てきても長さにかかわらず *** と表示し、パスワードのために\n"
     "                      打つキーも表示しません\n"
     "  --verbose           Windows がゲームウィンドウについて持つ値も表示します: ハンドル、\n"
     "                      スタイルのビット、スレッドの ID、キーボード配列\n"},
    {"usage.tail",
     "  --                  これより後はゲームのオプションです。空白 1 つでつなげて渡します（'+' で\n"
     "                      始まる引数からもゲームのオプションになります）\n"
     "\n"
     "キーは Windows のキーコードで表示します: 0x30 から 0x39 は数字キー、0x41 から 0x5A は文字キー、\n"
     "そのほかは記号のキー（例: 0xBE はピリオド）です。Shift+ は Shift キーを押しながら打つことを\n"
     "表します。\n"
     "\n"
     "korvel.ini がなくてもエラーではありません。korvel は設定ファイルなし（保存したログイン情報なし、\n"
     "クイックジョイン無効）で動くので、korvel-explain はその動きを表示します。\n"
     "\n"
     "終了コード: 0 説明を表示した。1 表示できなかった（コンソールも出力先もない状態で起動された）か、\n"
     "--picture のページを書き出せなかった。\n"
     "2 引数が正しくないか、フォルダーが存在しない。\n"},
    {"usage.linux",
     "\n"
     "Linux では: korvel-explain にはウィンドウが見えないので、クイックジョインがゲームを見つけるのは\n"
     "--window か --client でウィンドウを指定したときだけです。システムの寸法は Wine の既定値\n"
     "（SM_CXFRAME 4、SM_CYFRAME 4、SM_CYCAPTION 19）、キーボード配列は Xvfb のときと同じ US、Caps Lock\n"
     "は --caps-lock を付けない限りオフとして扱います。korvel.ini は Windows の規則で読みます。シェルの\n"
     "引用符の扱いでゲームのオプションが変わってしまうので、ブラウザーが送る内容を見るには、ブラウザー\n"
     "から Wine で korvel-explain.exe を起動してください。\n"},
    // レポートの冒頭と見出し。
    {"report.title",
     "korvel-explain: korvel.exe が何をするかと、その理由。ゲームの起動、クリック、キー入力、書き込みは"
     "いっさいしません。\n"},
    {"report.as_the_game",
     "ゲームの代わりに起動されました。下の入力は、korvel-explain を起動したプログラムが送ったとおりの"
     "コマンドラインで、このフォルダーをゲームフォルダーとして扱います。読み終えたら、ブラウザーのゲームの"
     "設定を korvel.exe に戻してください。\n"},
    {"report.secrets_shown", "パスワードをそのまま表示しています（--show-secrets）。\n"},
    {"report.secrets_hidden",
     "パスワードは長さにかかわらず {0} と表示し、そのために打つキーも表示しません（--show-secrets を付けると"
     "表示します）。\n"},
    {"heading.launcher", "\nランチャー\n"},
    {"heading.settings", "\n設定\n"},
    {"heading.options", "\nゲームに渡すオプション\n"},
    {"heading.road", "\nkorvel がすること: {0}\n"},
    {"heading.window", "\nゲームウィンドウ\n"},
    {"heading.sequence", "\nクイックジョインの手順\n"},
    // 冒頭の各節の「ラベル  値」の行のラベル。
    {"label.path", "パス"},
    {"label.input", "入力"},
    {"label.note", "注意"},
    {"label.file", "ファイル"},
    {"label.values_read", "読み取った値"},
    {"label.login", "ログイン情報"},
    {"label.quick_join", "クイックジョイン"},
    {"label.configured_points", "設定した位置"},
    {"label.arguments", "引数"},
    {"label.command_line", "コマンドライン"},
    // どの節でも使う言葉と単位。
    {"value.unset", "（未設定）"},
    {"list.comma", "、"},
    {"unit.seconds", "{0} 秒"},
    // ランチャー。
    {"launcher.missing", "このファイルはありません。ここには、ファイルがあった場合に korvel がすることを表示します\n"},
    {"launcher.length_one", "（{0} 文字）"},
    {"launcher.length", "（{0} 文字）"},
    {"outcome.no_module", "何もしない（自分のモジュールを取得できない）"},
    {"outcome.no_path", "何もしない（パスが長すぎる）"},
    {"outcome.wrong_name", "何もしない（ファイル名が違う）"},
    {"outcome.input_refused", "何もしない（入力を受け付けない）"},
    {"outcome.quick_join", "クイックジョイン"},
    {"outcome.start", "ゲームを起動する"},
    {"outcome.quoting_refused", "何もしない（引用符の対応が取れない）"},
    // korvel がすることの理由。
    {"road.off_absent", "[QUICK_JOIN] に QUICK_JOIN がないか、空です"},
    {"road.off_no_file", "設定ファイルがありません"},
    {"road.off_value", "[QUICK_JOIN] の QUICK_JOIN が {0} で、0 以外の数値ではありません"},
    {"road.off_not_read", "QUICK_JOIN を読んでいません"},
    {"road.no_module", "  - korvel は自分のモジュールを取得できないので、何もせずに終了します\n"},
    {"road.no_path", "  - ランチャーのパスが {0} 文字あり、korvel が読めるのは {1} 文字までなので、何もせずに終了します\n"},
    {"road.wrong_name",
     "  - ランチャーのパスが korvel.exe（大文字小文字は問いません）で終わっていないので、設定も読まず、ゲームも"
     "起動せずに終了します\n"},
    {"road.runs", "  - ファイル名が korvel.exe なので、処理を続けます\n"},
    {"road.no_file", "  - 設定ファイルがないので、保存したログイン情報はなく、クイックジョインは無効です\n"},
    {"road.characters", "{0} 文字あり、"},
    {"road.too_long",
     "  - 入力が{0} korvel が受け取れる {1} 文字を超えています。一部だけを渡すことはせず入力全体を受け付けないので、"
     "クイックジョインの有無にかかわらず何も起動しません\n"},
    {"road.no_fit", "  - 書き換えた入力が korvel のバッファーに収まらないので、何も起動しません\n"},
    {"road.within", "korvel が受け取れる {0} 文字以内"},
    {"road.of_at_most", "{0} 文字。上限は {1} 文字"},
    {"road.rewritten", "  - 入力（{0}）をゲームのコマンドラインに書き換えます\n"},
    {"road.off", "  - クイックジョインは無効です: {0}\n"},
    {"road.looked_at_one", "調べたウィンドウは 1 つ"},
    {"road.looked_at", "調べたウィンドウは {0} 個"},
    {"road.no_window_of",
     "  - クイックジョインは有効ですが、{0} のウィンドウで、タイトルに {1} を含むものがありません（{2}）\n"},
    {"road.no_window", "  - クイックジョインは有効ですが、タイトルに {0} を含むウィンドウがありません（{1}）{2}\n"},
    {"road.linux_no_windows", "。Linux では korvel-explain にウィンドウが見えないので、--window でゲームのウィンドウを指定してください"},
    {"road.would_start", "  - そのため korvel は、クイックジョインが無効のときと同じくゲームを起動しようとします\n"},
    {"road.starts", "  - そのため korvel は、クイックジョインが無効のときと同じくゲームを起動します\n"},
    {"road.no_answer",
     "  - クイックジョインは有効でゲームウィンドウも見つかりましたが、{0}以内に応答しませんでした（マップの"
     "読み込み中などで忙しいのかもしれません）。korvel はクリックも入力もせず、ゲームも起動しません\n"},
    {"road.drives", "  - クイックジョインは有効でゲームウィンドウも見つかったので、korvel はそのウィンドウを操作し、ゲームは起動しません\n"},
    {"road.stopped_answering",
     "  - ゲームウィンドウがステップ {0} の前に応答しなくなったので、korvel はそれ以上クリックも入力もしません\n"},
    {"road.quoting_refused",
     "  - korvel は何も起動しません。ゲームがコマンドラインを、ブラウザーが送ったのとは違うオプションに分けて"
     "しまうためです\n"},
    {"road.started", "  - korvel はゲームのコマンドラインでゲームを起動し（CreateProcessA）、すぐに終了します\n"},
    {"road.no_game", "  - 注意: {0} がありません。起動は失敗しますが、korvel はそれを知らせません\n"},
    // 設定とオプションの表。
    {"settings.not_found", "（見つかりません。保存したログイン情報はなく、クイックジョインは無効です）"},
    {"settings.values_read", "korvel が読むキーごとに、そのセクションと得られる値（\"\" はキーがないか空）\n"},
    {"settings.in_section", "[{1}] の {0}"},
    {"settings.no_section", "{0}（セクションなし: SEQ_NAME が空）"},
    {"settings.login", "USER_NAME {0}、USER_PASSWORD {1}"},
    {"settings.quick_join_off", "無効\n"},
    {"settings.quick_join_on", "有効。クリック位置: {0}、クリック前の待ち時間（SEQ_INTERVAL）: {1} ミリ秒、キー: {2}\n"},
    {"settings.points_automatic", "自動で計算（SEQ_AUTO_CALC）"},
    {"settings.points_configured", "設定した値（SEQ_NAME）"},
    {"settings.keys_by_layout", "ゲームウィンドウのキーボード配列で入力（KEY_LAYOUT=AUTO）"},
    {"settings.keys_by_jis", "JIS の表で入力"},
    {"note.point_section_unnamed",
     "[QUICK_JOIN] に SEQ_NAME がないか空なので、どのセクションも指定されていません。位置のキー {0} 個が"
     "すべて 0 と読まれ、すべてのクリックが同じ隅に行きます。位置のセクションを作って SEQ00_X〜SEQ07_Y を書き、"
     "SEQ_NAME でその名前を指定するか、SEQ_AUTO_CALC=1 にして位置を自動で計算させてください\n"},
    {"note.point_section_missing",
     "SEQ_NAME はセクション [{0}] を指定していますが、{1} にはそのセクションがありません。位置のキー {2} 個が"
     "すべて 0 と読まれ、すべてのクリックが同じ隅に行きます。そのセクションを作って SEQ00_X〜SEQ07_Y を書くか、"
     "SEQ_AUTO_CALC=1 にして位置を自動で計算させてください\n"},
    {"note.points_not_numbers",
     "そのセクションの位置のキー {1} 個のうち {0} 個が、ないか空か数値でないため、0 と読まれます\n"},
    {"options.about",
     "  korvel 自身のオプションと、それぞれの値（ブラウザーが送った値か、保存したログイン情報の値）。"
     "引数は、ブラウザーが送ったほかのオプションを送られた順に並べ、その後に korvel 自身のオプションを"
     "この順に並べたものです\n"},
    {"options.not_written", "（書かない）"},
    {"options.none", "（なし）"},
    {"options.not_shown",
     "  （表示しません。パスワードを隠すときに代わりに使える文字を、入力がすべて使っているためです。"
     "--show-secrets を付けると表示します）\n"},
    // 注意書き。
    {"note.interval_zero", "SEQ_INTERVAL が 0（またはそれ以下）です"},
    {"note.interval_missing", "SEQ_INTERVAL がないか空なので、0 として扱います"},
    {"note.interval",
     "{0}。korvel は各クリックの前にマウスポインターを置いて {1} ミリ秒"
     "待つだけなので、たいていのゲームでは次のページがまだ開いておらず、クリックが前のページに当たります。"
     "[QUICK_JOIN] に SEQ_INTERVAL=500 と書いてください（おすすめの出発点です。それでもクリックが早すぎるときは"
     "値を大きくします）\n"},
    {"note.stored_name",
     "保存した USER_NAME {0} には空白か '+' が含まれます。korvel はこれを引用符なしで"
     "書くので、ゲームはこれを分けて読みます: +playerName は {1} になり、{2} {3}"},
    {"note.stored_name_one", "は別の引数として渡ります（'+' で始まるものは別のオプションになります）。"},
    {"note.stored_name_more", "はそれぞれ別の引数として渡ります（'+' で始まるものは別のオプションになります）。"},
    {"note.stored_password",
     "保存した USER_PASSWORD には空白か '+' が含まれます。korvel はこれを引用符なしで書くので、ゲームはこれを"
     "分けて読みます: +playerPassword になるのは最初の空白か '+' より前の部分だけで、残りは別の引数として渡るため、"
     "ログインに失敗します{0}。"},
    {"note.stored_password_pieces", "（分かれた部分: {0}）"},
    {"note.stored_remedy",
     "このような値は korvel.ini に保存できません。キーを空にしてブラウザーに送らせるか、ゲームの中で"
     "ログインしてください\n"},
    {"note.given_window",
     "  - 注意: --window でゲームウィンドウを指定しましたが、クイックジョインが無効なので、korvel は"
     "ウィンドウを探さずにゲームを起動します。指定したウィンドウには何も届きません"},
    {"note.given_window_would",
     "。korvel.ini の [QUICK_JOIN] で QUICK_JOIN=1 にすると、korvel はそのウィンドウを最前面に出し、{0} "
     "か所をクリックして、アドレス {1}、ポート {2}、パスワード {3} を入力します（設定してからもう一度 "
     "korvel-explain を実行すると、クリック位置とキーが表示されます）"},
    {"note.split_password_one",
     "パスワードの中の '+' でパスワードが分かれます。パスワードは '+' の前で終わり、その後ろの部分は別のオプションと"
     "して、korvel のオプションより前にゲームに渡ります（{0}）。ゲームが受け取るのは +password {1} と "
     "+playerPassword {2} で、クイックジョインが入力するのも +password の部分だけです。'+' を含むパスワードは"
     "この方法では渡せないので、'+' を含まないパスワードにしてください\n"},
    {"note.split_password_many",
     "パスワードの中の '+' でパスワードが分かれます。パスワードは '+' の前で終わり、その後ろの部分は、korvel が"
     "知っている次のオプションまで、それぞれ別のオプションとして korvel のオプションより前にゲームに渡ります（{0}）。"
     "ゲームが受け取るのは +password {1} と +playerPassword {2} で、クイックジョインが入力するのも +password の"
     "部分だけです。'+' を含むパスワードはこの方法では渡せないので、'+' を含まないパスワードにしてください\n"},
    {"note.missing_address", "アドレス（+joinServer）"},
    {"note.missing_port", "ポート（+port）"},
    {"note.missing_password", "パスワード（+password）"},
    {"note.nothing_to_type_one",
     "  - 注意: クイックジョインは有効ですが、ブラウザーが{0}を送っていません。ゲームウィンドウで参加するとき、"
     "korvel はその入力欄を空にして、何も入力しません\n"},
    {"note.nothing_to_type_password",
     "  - 注意: クイックジョインは有効ですが、ブラウザーが{0}を送っていません。ゲームウィンドウで参加するとき、"
     "korvel はその入力欄を空にして、何も入力しません（パスワードのないサーバーなら、これで正しく参加できます）\n"},
    {"note.nothing_to_type_many",
     "  - 注意: クイックジョインは有効ですが、ブラウザーが{0}を送っていません。ゲームウィンドウで参加するとき、"
     "korvel はそれらの入力欄を空にして、何も入力しません\n"},
    // 閉じていない引用符と、ゲームのものではないウィンドウ。
    {"quoting.runs_on", "末尾で引用符が開いたままです（二重引用符が閉じていません。\\\" は文字としての引用符です）"},
    {"quoting.slot",
     "  - ブラウザーが送った {0} の値は{1}。ゲームのコマンドラインでは、後ろのオプションまで取り込んでしまいます\n"},
    {"quoting.pass_through",
     "  - そのまま渡すオプション {0} は{1}。ゲームのコマンドラインでは、後ろのオプションまで取り込んでしまいます{2}\n"},
    {"quoting.pass_through_hidden",
     "  - 隠したパスワードの中にある、そのまま渡すオプションは{0}。ゲームのコマンドラインでは、後ろのオプションまで"
     "取り込んでしまいます{1}\n"},
    {"quoting.more", "（同じものがほかに {0} 個あります）"},
    {"quoting.refuses",
     "  - korvel はこのようなオプションではゲームを起動しません。クイックジョインなら、値をそれぞれの入力欄に"
     "そのまま入力します\n"},
    {"quoting.user_name", "  - 保存した USER_NAME は{0}。そのため +playerName として送りません\n"},
    {"quoting.user_password", "  - 保存した USER_PASSWORD は{0}。そのため +playerPassword として送りません\n"},
    {"skipped.other_owner",
     "    ウィンドウ {0} {1} は {3} ではなく {2} のものなので、ゲームのウィンドウではありません: 見送ります\n"},
    {"skipped.unaskable",
     "    ウィンドウ {0} {1} はどのプログラムのものか確かめられないので、ゲームのウィンドウとは見なしません: "
     "見送ります\n"},
    {"near_miss",
     "    ウィンドウ {0} {1} のタイトルには {2} がありません（大文字と小文字、空白、かっこまで区別して調べます）\n"},
    {"layout.line", "  キーボード配列     {0}（{1}）、{2}{3}\n"},
    {"layout.verbose", "（全体は {0}、ゲームウィンドウのスレッド {1} のもの）"},
    {"layout.japanese", "日本語"},
    {"layout.not_japanese", "日本語ではない"},
    {"layout.host", "仮定: Linux では Xvfb の Wine と同じ US 配列"},
    {"layout.given", "このコンソールの配列（--window で指定したウィンドウには自分の配列がないため）"},
    {"layout.window", "ゲームウィンドウの配列"},
    {"label.jis_tables", "JIS の表"},
    {"layout.jis_fit", "この配列に合っています（表のどのキーも、その文字をこの配列で入力します）"},
    {"layout.jis_misfit", "この配列に合っていません（表の文字のうち {0} 文字がこの配列では別の文字になります）"},
    {"note.jis_layout",
     "KEY_LAYOUT が JIS（または未設定）ですが、この配列では JIS の表のキーが別の文字を入力します: {0}"
     "（これらを含むパスワードは通りません）。korvel.ini の [QUICK_JOIN] に KEY_LAYOUT=AUTO と書くと、"
     "ゲームウィンドウの配列で入力します"},
    {"usage.picture",
     "  --picture FILE      FILE にも書き出します。ゲームウィンドウの画像と 8 つのクリック位置を\n"
     "                      載せた 1 つの Web ページ（HTML、外部のファイルを参照しません）です。\n"
     "                      パスワードは載りません\n"},
    {"picture.written", "クリック位置のページを {0} に書き出しました\n"},
    {"picture.not_written", "ページを {0} に書き出せませんでした\n"},
    {"picture.title", "korvel がクリックする位置"},
    {"picture.no_window", "ゲームウィンドウの位置がわからない（見つからないか、位置と大きさを読み取れない）ため、画像はありません。理由はレポートを見てください。"},
    {"picture.window_place", "ゲームウィンドウ: {0} × {1} ピクセル、左上隅は画面上の {2} です。"},
    {"picture.captured", "画像は、いま画面に表示されているゲームウィンドウです。"},
    {"picture.given", "画像は --window で指定したウィンドウを描いた枠です。ゲームの画面は取り込んでいません。"},
    {"picture.not_captured", "ここでは画面を取り込めなかったため、画像はウィンドウの大きさで描いた枠です。"},
    {"picture.band", "パスワードが写らないように、パスワード入力欄の位置（ステップ 6）を中心に、ウィンドウの幅で高さ {0} ピクセルの帯を画像から消しています。"},
    {"picture.time", "ゲームウィンドウが見つかってから参加まで約 {0} かかり、パスワードの 1 キーごとに {1} ms 加わります。その前に、ウィンドウが前面に来るまで最大 {2} 待つことがあります。"},
    {"picture.alt", "ゲームウィンドウ"},
    {"picture.no_plan", "ここでは korvel がクイック参加の手順を立てないため、クリック位置はありません。理由はレポートを見てください。"},
    {"picture.points", "8 つのクリック位置"},
    {"picture.points_automatic", "クリック位置は自動です。ゲーム画面（korvel が見積もったもの）の幅と高さに対する割合から、その左上隅を起点に計算します。"},
    {"picture.points_configured", "クリック位置は korvel.ini で設定したものに、korvel が加えるずれを足したものです。"},
    {"picture.step", "ステップ {0}"},
    {"picture.source_automatic", "{2}計算: ゲーム画面の x {0}、y {1} の位置。"},
    {"picture.source_configured", "{2}設定: {0} にずれ {1} を加えた位置。"},
    {"picture.outside", "ゲームウィンドウの外です。ここをクリックしてもゲームには届きません。"},
    {"picture.covered", "{0} に覆われています。"},
    {"picture.window", "{1} の「{0}」"},
    {"picture.window_on_top", "{1} の「{0}」（常に手前に表示）"},
    {"picture.owner_unknown", "問い合わせできないプログラム"},
    {"picture.covering", "クリック位置の上にある他のプログラムのウィンドウ"},
    {"picture.none_covering", "クリック位置の上に他のプログラムのウィンドウはありません。"},
    {"picture.step_is", "{0}。"},
    {"picture.step_does", "{0}。この後 korvel は{1}。"},
    {"args.picture_empty", "--picture にはファイル名が必要です"},
    {"picture.watch_matches", "SEQ_WATCH で画面を見て待ちます。今の周りの画面は記録した目印と一致します。"},
    {"picture.watch_differs", "SEQ_WATCH で画面を見て待ちます。今の周りの画面は記録した目印と一致しません。"},
};

}  // namespace

// This stays below the table because the array has to be declared before it can be passed. If the
// initialisation happens at run time, C++ runs it in order of definition within this translation
// unit, but promises no order against other translation units, so a global object elsewhere should
// not count on this catalog while it is being constructed itself. A new entry in the braces above
// needs no change here, since the array takes its length from its initialisers and no count is
// written down.
const tools::Catalog kJapanese = tools::catalog_of(kMessages);

}  // namespace korvel::explain
