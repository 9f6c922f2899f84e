<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Actions</name>
    <message>
        <source>Справка|Вызов контекстной справки</source>
        <translation>Help|Open the context help</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>ClassSetFiles</name>
    <message>
        <source> Ответы (вариантов: %1)</source>
        <translation> Answers (variants: %1)</translation>
    </message>
    <message>
        <source> Вариант  Маршрут      Стоимость  Первый спуск  Шагов</source>
        <translation> Variant  Tour              Cost  By descent    Steps</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source> Первый спуск: да, если он доказал оптимальность маршрута;</source>
        <translation> By descent: yes if the first descent proved the tour optimal;</translation>
    </message>
    <message>
        <source> нет, если для доказательства понадобилось продолжить итерации.</source>
        <translation> no if the continued iterations were needed to prove it.</translation>
    </message>
    <message>
        <source>Задача коммивояжера: условия</source>
        <translation>Travelling salesman problem: tasks</translation>
    </message>
    <message>
        <source>Задача коммивояжера: ответы</source>
        <translation>Travelling salesman problem: answers</translation>
    </message>
    <message>
        <source>Ответы</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>«%1» — не папка.</source>
        <translation>&quot;%1&quot; is not a folder.</translation>
    </message>
    <message>
        <source>Нет доступа к содержимому папки «%1»: нельзя узнать, какие файлы в ней есть. Выберите другую папку.</source>
        <translation>The contents of the folder &quot;%1&quot; cannot be read: there is no telling which files it holds. Choose another folder.</translation>
    </message>
    <message>
        <source>Папка «%1» не пуста. Выберите пустую папку или разрешите заменить файлы в ней.</source>
        <translation>The folder &quot;%1&quot; is not empty. Choose an empty folder or allow its files to be replaced.</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1».</source>
        <translation>Could not create the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось записать набор: файл %1: %2</source>
        <translation>Could not write the set: file %1: %2</translation>
    </message>
    <message>
        <source>Условия.pdf</source>
        <translation>Problems.pdf</translation>
    </message>
    <message>
        <source>Ответы.pdf</source>
        <translation>Answers.pdf</translation>
    </message>
    <message>
        <source>Ответы.json</source>
        <translation>Answers.json</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>стандартный вывод: %1</source>
        <translation>standard output: %1</translation>
    </message>
    <message>
        <source>модуль рисования не подходит к этому vetrama-solve</source>
        <translation>the drawing module does not match this vetrama-solve</translation>
    </message>
    <message>
        <source>модуль рисования не найден: %1</source>
        <translation>the drawing module cannot be found: %1</translation>
    </message>
    <message>
        <source>модуля рисования %1 нет (искали в %2 и %3)</source>
        <translation>the drawing module %1 is missing (looked in %2 and %3)</translation>
    </message>
    <message>
        <source>модуль рисования — не обычный файл: %1</source>
        <translation>the drawing module is not a regular file: %1</translation>
    </message>
    <message>
        <source>модуль рисования не загружается: %1</source>
        <translation>the drawing module cannot be loaded: %1</translation>
    </message>
    <message>
        <source>%1 — не модуль рисования</source>
        <translation>%1 is not the drawing module</translation>
    </message>
    <message>
        <source>Номер задания в заголовках, от 1 до 999 (по умолчанию — из файла задания или 1).</source>
        <translation>Task number in the headings, 1 to 999 (default: the task file&apos;s, or 1).</translation>
    </message>
    <message>
        <source>Напечатать один объект JSON.</source>
        <translation>Print one JSON object.</translation>
    </message>
    <message>
        <source>Записать также задание в OUT файлом задания.</source>
        <translation>Also write the task to OUT as a task file.</translation>
    </message>
    <message>
        <source>Записать также журнал в FILE в формате RTF.</source>
        <translation>Also write the log to FILE as RTF.</translation>
    </message>
    <message>
        <source>Записать также дерево поиска в FILE картинкой BMP.</source>
        <translation>Also write the search tree to FILE as a BMP picture.</translation>
    </message>
    <message>
        <source>Записать также печатные страницы в FILE файлом PDF A4.</source>
        <translation>Also write the printed pages to FILE as an A4 PDF.</translation>
    </message>
    <message>
        <source>Продолжить итерации до доказанного оптимума и дописать их в журнал.</source>
        <translation>Continue the iterations to a proved optimum and append them to the log.</translation>
    </message>
    <message>
        <source>Записать также всё дерево поиска в FILE в формате SVG.</source>
        <translation>Also write the whole search tree to FILE as SVG.</translation>
    </message>
    <message>
        <source>Записать также всё дерево поиска в FILE в формате PNG.</source>
        <translation>Also write the whole search tree to FILE as PNG.</translation>
    </message>
    <message>
        <source>Показать решение таким, каким оно было после шага K (0 — заголовок; последний — всё решение).</source>
        <translation>Show the solve as it stood after step K (0: the header; the last: the whole solve).</translation>
    </message>
    <message>
        <source>Написать подробный журнал: пронумерованные таблицы и вычисления каждого шага.</source>
        <translation>Write the detailed log: numbered tables and the arithmetic of every step.</translation>
    </message>
    <message>
        <source>Записать набор для класса из COUNT вариантов (от 1 до 200) в --out.</source>
        <translation>Write a class set of COUNT task variants (1 to 200) into --out.</translation>
    </message>
    <message>
        <source>Папка набора (создаётся, если её нет).</source>
        <translation>The class set&apos;s folder (created when missing).</translation>
    </message>
    <message>
        <source>Номер первого варианта набора (по умолчанию 1).</source>
        <translation>Number of the set&apos;s first variant (default 1).</translation>
    </message>
    <message>
        <source>Наименьшая стоимость в задачах набора, от 0 до 9999 (по умолчанию %1).</source>
        <translation>Smallest cost in the set&apos;s tasks, 0 to 9999 (default %1).</translation>
    </message>
    <message>
        <source>Наибольшая стоимость в задачах набора, от 0 до 9999 (по умолчанию %1).</source>
        <translation>Largest cost in the set&apos;s tasks, 0 to 9999 (default %1).</translation>
    </message>
    <message>
        <source>Доля запрещённых переходов в каждой задаче, от 0 до 0.5 (по умолчанию 0).</source>
        <translation>Share of the moves forbidden in each task, 0 to 0.5 (default 0).</translation>
    </message>
    <message>
        <source>Начальное число составления набора, от 0 до 18446744073709551615 (по умолчанию случайное).</source>
        <translation>Seed of the set&apos;s draw, 0 to 18446744073709551615 (default: a random one).</translation>
    </message>
    <message>
        <source>Только задачи, первый спуск которых доказывает оптимальность своего маршрута.</source>
        <translation>Only tasks whose first descent proves its tour optimal.</translation>
    </message>
    <message>
        <source>Только задачи, оптимум которых требует продолженных итераций.</source>
        <translation>Only tasks whose optimum needs the continued iterations.</translation>
    </message>
    <message>
        <source>Записать набор в папку, в которой уже есть файлы.</source>
        <translation>Write the set into a folder that already holds files.</translation>
    </message>
    <message>
        <source>Оценка нуля, единственной допустимой клетки своей строки или столбца: zero (по умолчанию) или infinite.</source>
        <translation>Penalty of a zero that is the only admissible cell of its row or column: zero (default) or infinite.</translation>
    </message>
    <message>
        <source>Ветвь, выбираемая при равных границах: include (по умолчанию) или exclude.</source>
        <translation>The branch followed when both bounds are equal: include (default) or exclude.</translation>
    </message>
    <message>
        <source>Порядок, в котором продолженный поиск берёт ветви: descent (по умолчанию; каждый спуск заканчивается) или best-first.</source>
        <translation>The order the continued search takes its branches in: descent (default; every descent is finished) or best-first.</translation>
    </message>
    <message>
        <source>Десятичный разделитель чисел журнала, . или , (по умолчанию — по языку пользователя).</source>
        <translation>Decimal separator of numbers in the log, . or , (default: the user&apos;s locale).</translation>
    </message>
    <message>
        <source>Язык вывода: ru или en (по умолчанию — язык рабочего стола).</source>
        <translation>The language of the output: ru or en (default: the desktop&apos;s).</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; — не %3</source>
        <translation>--%1: &apos;%2&apos; is not %3</translation>
    </message>
    <message>
        <source>zero или infinite</source>
        <translation>zero or infinite</translation>
    </message>
    <message>
        <source>include или exclude</source>
        <translation>include or exclude</translation>
    </message>
    <message>
        <source>descent или best-first</source>
        <translation>descent or best-first</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; — не целое число</source>
        <translation>--%1: &apos;%2&apos; is not a whole number</translation>
    </message>
    <message>
        <source>%1 и %2 называют один и тот же файл &apos;%3&apos;</source>
        <translation>%1 and %2 name the same file &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1: пустое имя файла</source>
        <translation>%1: the file name is empty</translation>
    </message>
    <message>
        <source>ЗАДАНИЕ</source>
        <translation>TASK</translation>
    </message>
    <message>
        <source>--variant: &apos;%1&apos; — не номер задания от 1 до 999</source>
        <translation>--variant: &apos;%1&apos; is not a task number from 1 to 999</translation>
    </message>
    <message>
        <source>--step: &apos;%1&apos; — не номер шага</source>
        <translation>--step: &apos;%1&apos; is not a step number</translation>
    </message>
    <message>
        <source>--seed: &apos;%1&apos; — не число от 0 до 18446744073709551615</source>
        <translation>--seed: &apos;%1&apos; is not a number from 0 to 18446744073709551615</translation>
    </message>
    <message>
        <source>--forbidden: &apos;%1&apos; — не число</source>
        <translation>--forbidden: &apos;%1&apos; is not a number</translation>
    </message>
    <message>
        <source>Файл задания или - для стандартного ввода.</source>
        <translation>The task file, or - for standard input.</translation>
    </message>
    <message>
        <source>--decimal-separator: &apos;%1&apos; — не . и не ,</source>
        <translation>--decimal-separator: &apos;%1&apos; is not . or ,</translation>
    </message>
    <message>
        <source>ru или en</source>
        <translation>ru or en</translation>
    </message>
    <message>
        <source>--%1: только с --class</source>
        <translation>--%1: only with --class</translation>
    </message>
    <message>
        <source>нужен один аргумент ЗАДАНИЕ; см. --help</source>
        <translation>expected one TASK argument; see --help</translation>
    </message>
    <message>
        <source>--%1: не с --class</source>
        <translation>--%1: not with --class</translation>
    </message>
    <message>
        <source>--class не принимает аргумента ЗАДАНИЕ; см. --help</source>
        <translation>--class takes no TASK argument; see --help</translation>
    </message>
    <message>
        <source>--class: нет папки; укажите её в --out</source>
        <translation>--class: the folder is missing; give it with --out</translation>
    </message>
    <message>
        <source>--out: пустое имя папки</source>
        <translation>--out: the folder name is empty</translation>
    </message>
    <message>
        <source>--only-proved и --only-continued исключают друг друга</source>
        <translation>--only-proved and --only-continued exclude each other</translation>
    </message>
    <message>
        <source>%1: не удаётся прочитать: %2</source>
        <translation>%1: cannot read: %2</translation>
    </message>
    <message>
        <source>%1: текст задания больше 64 КиБ</source>
        <translation>%1: the task text is larger than 64 KiB</translation>
    </message>
    <message>
        <source>%1: клетка (%2;%3): %4</source>
        <translation>%1: cell (%2;%3): %4</translation>
    </message>
    <message>
        <source>--step: %1 — не шаг от 0 до %2</source>
        <translation>--step: %1 is not a step from 0 to %2</translation>
    </message>
    <message>
        <source>Число городов в задачах набора, от 3 до 10 (по умолчанию 5).</source>
        <translation>Cities of the set&apos;s tasks, 3 to 10 (default 5).</translation>
    </message>
    <message>
        <source>Решает задачу коммивояжера с 3–10 городами методом ветвей и границ и
печатает журнал решения в точности так, как его показывает программа:
первый спуск по дереву поиска, а с --continue и продолженные итерации до
доказанного оптимума. Пишет также файлы программы (RTF, BMP, PDF, дерево
поиска в SVG или PNG, файл задания) и составляет наборы для класса.

ЗАДАНИЕ — файл задания, сохранённый программой (его первые байты — &quot;VQ&quot;),
или текстовый файл, или - для стандартного ввода. В текстовой форме одна
строка на строку матрицы, числа разделены пробелами. Число строк (от 3 до
10) — число городов, и в каждой строке столько же чисел. Числа на диагонали
не читаются (пишите там ...); ... вне диагонали — запрещённый переход.
Десятичный разделитель — точка, можно с порядком (1.5e3); стоимости больше
1E20 по модулю не принимаются. Пустые строки и строки, начинающиеся с #,
пропускаются. Когда стоимости так велики, что маршрут может стоить 1E15 или
больше (столько дают наибольшие стоимости строк в сумме), числа журнала,
записанные 15 значащими цифрами, не различают любые два маршрута, и вывод
говорит, что маршруты сравниваются с точностью до 15 значащих цифр.

Задача решается как вариант --variant; без него — как вариант, который
хранит файл задания (его пишут редактор программы, наборы для класса и
--save-task после записи задачи), иначе как вариант 1. С --save-task OUT
задание пишется также в OUT файлом задания, который программа загружает, с
вариантом, под которым оно решено (файл заменяется целиком или никак).

С --rtf, --bmp и --pdf результаты пишутся также так, как программа их
сохраняет и печатает: журнал документом RTF, дерево поиска картинкой BMP
300x470 (на 100 выше на каждый город сверх пяти) и печатные страницы
(журнал рядом с деревом при настройках печати
по умолчанию; остаток длинного журнала на следующих страницах с заданием и
номером страницы в заголовке; после --continue, когда поиск пошёл дальше
первого спуска, последняя страница со всем деревом поиска) файлом PDF A4.
Каждый файл заменяется целиком или никак, и ни один не пишется, если при
решении случилось переполнение. Каждому файловому параметру нужно своё
имя, не пустое и не имя ЗАДАНИЯ: два параметра на один файл (даже
записанный по-разному, как out и ./out, или через символическую ссылку)
отвергаются, прежде чем что-либо записано.

Вывод: журнал, строка за строкой, в UTF-8. С --json — один объект:
&quot;variant&quot;, &quot;cities&quot;, &quot;log&quot; (строки), &quot;bold&quot; (пары [строка, столбец] с
отсчётом от 0, каждый отрезок 5 символов), &quot;tour&quot; (например &quot;1-3-2-4-1&quot;,
или null, если допустимый маршрут не найден), &quot;cost&quot; (или null),
&quot;optimal&quot;, &quot;steps&quot; (номер последнего шага, &quot;Шаг № k&quot;) и &quot;nodes&quot; (записи
узлов дерева по порядку: bound, row, col, level, isRight, included). Когда
маршрут заведомо оптимален, &quot;optimalTours&quot; перечисляет маршруты его
стоимости, как журнал, не больше 24: сначала ответ, затем остальные в
порядке их городов.

С --continue итерации продолжаются до доказанного оптимума (или до
доказательства, что допустимого маршрута нет) и дописываются в журнал под
первым выводом; ничего не дописывается, если первый спуск доказал свой
маршрут. Тогда &quot;tour&quot;, &quot;cost&quot; и &quot;optimal&quot; в JSON дают окончательный ответ,
&quot;steps&quot; — номер последнего шага, как его считает --step (на один больше
номера последней таблицы, если продолжение не написало таблицы),
&quot;firstDescent&quot; хранит {&quot;tour&quot;, &quot;cost&quot;, &quot;optimal&quot;} первого спуска,
&quot;branches&quot; — число рассмотренных ветвей, а &quot;tree&quot; — каждый узел всего
поиска (id, parent или null, row, col, included, bound, status: followed,
record, cut, dead или open). Когда другие маршруты стоят столько же,
сколько оптимальный, журнал называет их все после окончательного вывода
(после первого спуска, доказавшего свой маршрут, дописывается только это).
--tree-svg и --tree-png пишут всё дерево поиска так, как его сохраняет окно
программы &quot;Дерево поиска&quot; (до продолжения — дерево первого спуска с
открытыми отвергнутыми ветвями).

С --explain журнал подробный, как программа пишет его при включённом
&quot;Подробный журнал&quot;: строки и столбцы таблиц пронумерованы, а после каждой
таблицы шага идут константы строк и столбцов, которые её привели, их сумма
и граница H, оценка каждого нуля как минимум строки + минимум столбца,
выбранная клетка, границы её исключения и включения и то, какая из двух
ветвей выбрана и почему. RTF и печатные страницы несут его тоже. JSON
тогда содержит &quot;arithmetic&quot;: по объекту на таблицу шага до показанного
шага, в порядке журнала, {&quot;step&quot;, &quot;rowConstants&quot;, &quot;columnConstants&quot; (по
одной на строку или столбец, null для вычеркнутых), &quot;bound&quot;, &quot;penalties&quot;
([{&quot;row&quot;, &quot;col&quot;, &quot;value&quot;}] для каждого нуля; value — число или &quot;inf&quot;),
&quot;cell&quot; ({&quot;row&quot;, &quot;col&quot;}), &quot;excludeBound&quot;, &quot;includeBound&quot;, &quot;decision&quot;
(&quot;include&quot; или &quot;exclude&quot;)}, строки и столбцы считаются с 1; у таблицы без
нуля клетка, границы и решение — null.

Три соглашения в книгах различаются; по умолчанию действуют правила
программы. С --forced-zero infinite нуль, единственная допустимая клетка
своей строки или столбца, получает бесконечную оценку, как в методе Литла
(его исключение не оставляет маршрута), и ветвление идёт по нему сразу; по
умолчанию такая строка или столбец дают 0. С --tie exclude при равных
границах двух ветвей выбирается исключение; по умолчанию включение.
Продолжение следует тем же соглашениям. Бесконечная оценка или граница
пишется &quot;∞&quot; в журнале и на картинках и &quot;inf&quot; в JSON. По умолчанию (--order
descent) продолжение заканчивает каждый начатый спуск, прежде чем взять
открытую ветвь с наименьшей границей; с --order best-first оно оставляет
спуск, как только у открытой ветви граница меньше, чем у ветви, по которой
он пошёл бы (не тупиковой и не отсечённой): обе ветви этого шага остаются
открытыми, строка журнала говорит об этом, и берётся открытая ветвь с
наименьшей границей. Первый спуск одинаков при любом порядке.

С --step K журнал, &quot;log&quot;, &quot;bold&quot; и &quot;nodes&quot; в JSON и файлы RTF, BMP и PDF
показывают решение таким, каким оно было после шага K: 0 — заголовок с
таблицей шага 0 и корнем, шаг k заканчивается таблицей &quot;Шаг № k&quot; и тем,
что спуск нарисовал после неё, а последний шаг — всё решение с выводом.
С --continue K продолжает счёт по таблицам продолжения; каждая начинается
строкой своей ветви, если она в ветви первая, а продолжение без таблиц —
один шаг. JSON тогда содержит также &quot;step&quot; (K) и &quot;lastStep&quot; (последнее K,
равное &quot;steps&quot;).

С --class ЧИСЛО --out ПАПКА задание не читается: набор из ЧИСЛА вариантов
(от 1 до 200) составляется и пишется в ПАПКУ, которая создаётся, если её
нет; папка, в которой уже есть файлы, отвергается без --overwrite (с ним
файлы набора заменяются, а прочие остаются). Варианты нумеруются с --first,
в них --cities городов, стоимости от --min до --max и доля --forbidden
запрещённых переходов; задачи без допустимого маршрута составляются заново.
--only-proved оставляет только задачи, первый спуск которых доказывает
оптимальность своего маршрута, --only-continued — только те, которым нужны
продолженные итерации. Одинаковые --seed и параметры дают одинаковый набор,
байт в байт, на любой машине; без --seed начальное число берётся случайно.
В папку пишутся Задание_NNN.vtq для каждого варианта (файлы заданий,
которые программа загружает), Условия.pdf (условия задач, по два на
страницу), Ответы.pdf (таблица ответов, затем весь журнал каждого варианта,
продолженный до доказанного оптимума, рядом с его деревом, и всё дерево
поиска каждого варианта, которому понадобились продолженные итерации) и
Ответы.json ({&quot;seed&quot;, &quot;parameters&quot;, &quot;rules&quot;, &quot;variants&quot;: [{&quot;variant&quot;,
&quot;file&quot;, &quot;tour&quot;, &quot;cost&quot;, &quot;provedByDescent&quot;, &quot;steps&quot;}]}). Ответы следуют
--forced-zero, --tie и --order, названным под заголовком ответов и в
&quot;rules&quot; JSON: {&quot;forcedZero&quot;, &quot;tie&quot;, &quot;order&quot;}, словами параметров. Каждый
файл пишется целиком или никак, и ничего не пишется, если набор не удаётся
составить. Вывод: по строке на вариант: его номер, файл задания,
оптимальный маршрут, его стоимость и &quot;proved&quot; или &quot;continued&quot;; на
терминале стандартный вывод ошибок показывает ход работы.

С --lang ru или en программа говорит по-русски или по-английски; без него —
на языке рабочего стола (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).

Код возврата: 0, если задача решена (также когда допустимого маршрута нет)
или набор записан, 1, если случилось переполнение или стандартный вывод не
удалось записать, 2 при неверных данных, неверных параметрах или файле,
который не удалось прочитать или записать. Ошибка печатает одну строку в
стандартный вывод ошибок и ничего в стандартный вывод (когда отказывает сам
стандартный вывод, часть вывода может в него попасть).</source>
        <translation>Solves a travelling-salesman task of 3 to 10 cities by the branch-and-bound
method and prints the solution log, exactly as the program shows it: the
first descent of the search tree, and with --continue the continued
iterations to a proved optimum. It also writes the program&apos;s files (RTF,
BMP, PDF, the search tree as SVG or PNG, the task file) and makes class sets.

TASK is a task file saved by the program (its first bytes are &quot;VQ&quot;), or a
text file, or - for standard input. The text form has one line per matrix row,
tokens separated by blanks. The number of rows (3 to 10) is the number of
cities and every row has that many tokens. Diagonal tokens are ignored
(write ... there); ... off the diagonal is a forbidden move. Numbers use . as
the decimal point and may carry an exponent (1.5e3); costs above 1E20 in
magnitude are refused. Blank lines and lines starting with # are skipped.
When the costs are so large that a tour may cost 1E15 or more (the rows&apos;
largest costs add up to that), the log&apos;s numbers, written with 15
significant digits, cannot tell every two tours apart, and the verdict says
that tours are compared to 15 significant digits.

The task is solved as variant --variant; without it, as the variant a task
file keeps (the program&apos;s editor, class sets and --save-task write it after
the record), or else as variant 1. With --save-task OUT, the task is also
written to OUT as a task file that the program loads, keeping the variant
it was solved as (the file is replaced whole or not at all).

With --rtf, --bmp and --pdf the results are also written as the program
saves and prints them: the log as an RTF document, the search tree as the
300x470 BMP picture (100 higher for each city past five), and the printed
pages (the log beside the tree, with the default print settings; the rest of a long log on further pages, headed
with the task and the page&apos;s number; after --continue, when the search went
past the first descent, a last page with the whole search tree) as an A4
PDF. Each file is replaced whole or not at all, and none is written when
the solve overflows. Every file option needs a name of its own, not empty
and not TASK&apos;s: two options on one file (also spelled differently, as out
and ./out, or through a symbolic link) are refused before anything is
written.

Output: the log, one line per line, in UTF-8. With --json, one object:
&quot;variant&quot;, &quot;cities&quot;, &quot;log&quot; (the lines), &quot;bold&quot; ([line, column] pairs,
0-based, each run 5 characters), &quot;tour&quot; (such as &quot;1-3-2-4-1&quot;, or null when
no admissible tour was found), &quot;cost&quot; (or null), &quot;optimal&quot;, &quot;steps&quot;
(the number of the last step, &quot;Step k&quot;) and &quot;nodes&quot; (the tree&apos;s node
records in index order: bound, row, col, level, isRight, included). When
the tour is known to be optimal, &quot;optimalTours&quot; lists the tours of its
cost as the log does, 24 at most: the answer first, then the others in the
order of their cities.

With --continue, the iterations are continued to a proved optimum (or to
the proof that no admissible tour exists) and appended to the log below the
first verdict; nothing is appended when the first descent proved its tour.
The JSON&apos;s &quot;tour&quot;, &quot;cost&quot; and &quot;optimal&quot; then give the final answer, &quot;steps&quot;
the last step&apos;s number as --step counts them (one more than the last
table&apos;s when the continuation wrote no table), &quot;firstDescent&quot; holds
{&quot;tour&quot;, &quot;cost&quot;, &quot;optimal&quot;} of the first descent, &quot;branches&quot; the branches
examined, and &quot;tree&quot; every node of the whole search (id, parent or null,
row, col, included, bound, status: followed, record, cut, dead or open).
When other tours cost as much as the optimal one, the log names them all
after the final verdict (after a first descent that proved its tour, that
is all that is appended).
--tree-svg and --tree-png write the whole search tree as the program&apos;s
&quot;Search tree&quot; window saves it (before continuing, the first descent&apos;s
tree with its rejected branches open).

With --explain, the log is the detailed one, as the program writes it with
&quot;Detailed log&quot; set: the tables are numbered by row and column, and
after each step table come the row and column constants that reduced it,
their sum and the bound H, every zero&apos;s penalty as row minimum + column
minimum, the cell chosen, the bounds of excluding and of including it, and
which of the two is followed and why. The RTF and the printed pages carry
it too. The JSON then holds &quot;arithmetic&quot;: one object per step table up to
the step shown, in log order, {&quot;step&quot;, &quot;rowConstants&quot;, &quot;columnConstants&quot;
(one per row or column, null for a struck one), &quot;bound&quot;, &quot;penalties&quot;
([{&quot;row&quot;, &quot;col&quot;, &quot;value&quot;}] for every zero; a value is a number or &quot;inf&quot;),
&quot;cell&quot; ({&quot;row&quot;, &quot;col&quot;}), &quot;excludeBound&quot;, &quot;includeBound&quot;, &quot;decision&quot;
(&quot;include&quot; or &quot;exclude&quot;)}, rows and columns counted from 1; a table
without a zero has null for the cell, the bounds and the decision.

Three conventions differ between books; by default the program&apos;s own rules
hold. With --forced-zero infinite, a zero that is the only admissible cell
of its row or column gets an infinite penalty, as in Little&apos;s method
(excluding it leaves no tour), so it is branched on at once; by default
that row or column counts 0. With --tie exclude, equal bounds of the two
children follow the exclusion; by default the inclusion. The continuation
follows the same conventions. An infinite penalty or bound is written &quot;∞&quot;
in the log and the pictures, and &quot;inf&quot; in the JSON. By default (--order
descent) the continuation finishes every descent it takes up before it
takes up the open branch of the smallest bound; with --order best-first it
leaves a descent as soon as an open branch has a smaller bound than the
child it would follow (neither a dead end nor cut off): both children of
that step stay open, a line of the log says so, and the open branch of the
smallest bound is taken up. The first descent is the same in either order.

With --step K, the log, the JSON&apos;s &quot;log&quot;, &quot;bold&quot; and &quot;nodes&quot;, and the RTF,
BMP and PDF files show the solve as it stood after step K: 0 is the header
with the step-0 table and the root, step k ends with the table &quot;Step k&quot;
and what the descent drew after it, and the last step is the whole solve
with its verdict. With --continue, K counts on through the continuation&apos;s
tables; each begins with the line of the branch it belongs to when it is
that branch&apos;s first, and a continuation without any table is one step. The
JSON then also holds &quot;step&quot; (K) and &quot;lastStep&quot; (the last K, equal to
&quot;steps&quot;).

With --class COUNT --out FOLDER, no task is read: a class set of COUNT
task variants (1 to 200) is drawn and written into FOLDER, which is created
when missing; a folder that already holds files is refused unless
--overwrite is given (then the set&apos;s files are replaced and others left
alone). The variants are numbered from --first, have --cities cities, costs
from --min to --max and the share --forbidden of their moves forbidden;
tasks without an admissible tour are drawn again. --only-proved keeps only
tasks whose first descent proves its tour optimal, --only-continued only
those that need the continued iterations. The same --seed and options give
the same set, byte for byte, on any machine; without --seed a random seed is
taken. The folder receives Task_NNN.vtq per variant (task files the
program loads), Problems.pdf (the task sheets, two to a page), Answers.pdf (a
table of the answers, then each variant&apos;s whole log, continued to the
proved optimum, beside its tree, and the whole search tree of each variant
that needed the continued iterations) and Answers.json ({&quot;seed&quot;, &quot;parameters&quot;,
&quot;rules&quot;, &quot;variants&quot;: [{&quot;variant&quot;, &quot;file&quot;, &quot;tour&quot;, &quot;cost&quot;, &quot;provedByDescent&quot;,
&quot;steps&quot;}]}). The answers follow --forced-zero, --tie and --order, named
under the answers&apos; heading and in the JSON&apos;s &quot;rules&quot;: {&quot;forcedZero&quot;,
&quot;tie&quot;, &quot;order&quot;}, in the options&apos; words. Every file is written whole or not at all, and nothing is
written when the set cannot be drawn. Output: one line per variant: its
number, its task file, the optimal tour, its cost, and &quot;proved&quot; or
&quot;continued&quot;; on a terminal, standard error shows the progress.

With --lang ru or en the program speaks Russian or English; without it,
the desktop&apos;s language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).

Exit status: 0 when the task was solved (also when it has no admissible
tour) or the class set written, 1 when the arithmetic overflowed or standard
output could not be written, 2 for bad input, bad options or a file that
could not be read or written. An error prints one line to standard error
and nothing to standard output (when standard output itself fails, part of
the output may have reached it).</translation>
    </message>
</context>
<context>
    <name>CoreText</name>
    <message>
        <source> Задание № %1</source>
        <translation> Task No. %1</translation>
    </message>
    <message>
        <source> Условие: </source>
        <translation> Problem: </translation>
    </message>
    <message>
        <source> Решение задания № %1</source>
        <translation> Solution of task No. %1</translation>
    </message>
    <message>
        <source> Шаг № </source>
        <translation> Step </translation>
    </message>
    <message>
        <source>Альтернативные пути решения:</source>
        <translation>Alternative ways of solution:</translation>
    </message>
    <message>
        <source> Оптимальный путь: </source>
        <translation> Optimal tour: </translation>
    </message>
    <message>
        <source> Найденный путь: </source>
        <translation> Tour found: </translation>
    </message>
    <message>
        <source> Стоимость - %1 единиц</source>
        <translation> Cost - %1 units</translation>
    </message>
    <message>
        <source> Стоимость подсчитана по маршруту из стоимостей задания и меньше границы ветви (%1): маршрут замкнут переходом %2, который был исключён при спуске.</source>
        <translation> The cost is added up along the tour from the task&apos;s costs and is less than the branch&apos;s bound (%1): the tour is closed by the move %2, which was excluded on the way down.</translation>
    </message>
    <message>
        <source> Стоимости задания так велики, что сравнение маршрутов верно лишь с точностью до 15 значащих цифр.</source>
        <translation> The task&apos;s costs are so large that tours are compared only to 15 significant digits.</translation>
    </message>
    <message>
        <source> ВНИМАНИЕ!!!</source>
        <translation> ATTENTION!!!</translation>
    </message>
    <message>
        <source> Найденное решение является рекордом, но может оказаться не оптимальным.</source>
        <translation> The tour found is the record, but it may turn out not to be optimal.</translation>
    </message>
    <message>
        <source> Для получения оптимального решения или проверки на оптимальность данного требуется продолжить итерации.</source>
        <translation> To find the optimal tour or to prove this one optimal, continue the iterations.</translation>
    </message>
    <message>
        <source> Допустимый маршрут не найден.</source>
        <translation> No admissible tour was found.</translation>
    </message>
    <message>
        <source> В матрице не осталось разрешённых переходов.</source>
        <translation> No allowed move is left in the matrix.</translation>
    </message>
    <message>
        <source> Путь %1 проходит через запрещённый переход %2.</source>
        <translation> The path %1 goes through the forbidden move %2.</translation>
    </message>
    <message>
        <source> Допустимый маршрут может найтись в ветвях, оставленных при спуске.</source>
        <translation> An admissible tour may be found in the branches left on the way down.</translation>
    </message>
    <message>
        <source> Чтобы найти оптимальный маршрут или убедиться, что его нет, требуется продолжить итерации (Решение &gt; Продолжить итерации, F9).</source>
        <translation> To find the optimal tour or to make sure there is none, continue the iterations (Solution &gt; Continue iterations, F9).</translation>
    </message>
    <message>
        <source>  нет</source>
        <translation>  none</translation>
    </message>
    <message>
        <source> Константы приведения строк:</source>
        <translation> Row reduction constants:</translation>
    </message>
    <message>
        <source> Константы приведения столбцов:</source>
        <translation> Column reduction constants:</translation>
    </message>
    <message>
        <source> Сумма констант: %1</source>
        <translation> Sum of the constants: %1</translation>
    </message>
    <message>
        <source>Стоимость включённых рёбер: %1</source>
        <translation>Cost of the included edges: %1</translation>
    </message>
    <message>
        <source>Граница H = %1 + %2 = %3</source>
        <translation>Bound H = %1 + %2 = %3</translation>
    </message>
    <message>
        <source> Оценки нулей (строка + столбец):</source>
        <translation> Penalties of the zeros (row + column):</translation>
    </message>
    <message>
        <source>Выбрана клетка %1, оценка %2.</source>
        <translation>Cell %1 chosen, penalty %2.</translation>
    </message>
    <message>
        <source>Выбрана клетка %1, оценка %2, первая из равных по строкам.</source>
        <translation>Cell %1 chosen, penalty %2, the first of the equal ones by rows.</translation>
    </message>
    <message>
        <source>Исключение %1: %2 + %3 = %4</source>
        <translation>Excluding %1: %2 + %3 = %4</translation>
    </message>
    <message>
        <source>Включение %1: %2 + %3 = %4</source>
        <translation>Including %1: %2 + %3 = %4</translation>
    </message>
    <message>
        <source>(вычеркнуты %1 и %2</source>
        <translation>(struck out: %1 and %2</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>столбец %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>маршрут замыкает</source>
        <translation>closes the tour</translation>
    </message>
    <message>
        <source>запрещён</source>
        <translation>forbidden</translation>
    </message>
    <message>
        <source>запрещены</source>
        <translation>forbidden</translation>
    </message>
    <message>
        <source>Границы ветвей не ниже границы этой ветви: %1.</source>
        <translation>The children&apos;s bounds are not below this branch&apos;s bound: %1.</translation>
    </message>
    <message>
        <source>Ребро %1 последнее: включаем.</source>
        <translation>Edge %1 is the last one: included.</translation>
    </message>
    <message>
        <source>Границы равны: при равенстве следуем включению.</source>
        <translation>Equal bounds: on a tie, inclusion is followed.</translation>
    </message>
    <message>
        <source>Границы равны: при равенстве следуем исключению.</source>
        <translation>Equal bounds: on a tie, exclusion is followed.</translation>
    </message>
    <message>
        <source>Следуем включению: %1 &lt; %2.</source>
        <translation>Inclusion followed: %1 &lt; %2.</translation>
    </message>
    <message>
        <source>Следуем исключению: %1 &lt; %2.</source>
        <translation>Exclusion followed: %1 &lt; %2.</translation>
    </message>
    <message>
        <source> Нулевых клеток нет.</source>
        <translation> There are no zero cells.</translation>
    </message>
    <message>
        <source> Продолжение итераций</source>
        <translation> Continued iterations</translation>
    </message>
    <message>
        <source> Ветвь № 1 (первый спуск): рекорд %1, стоимость %2 единиц.</source>
        <translation> Branch No. 1 (the first descent): record %1, cost %2 units.</translation>
    </message>
    <message>
        <source> Ветвь № 1 (первый спуск): допустимый маршрут не найден.</source>
        <translation> Branch No. 1 (the first descent): no admissible tour was found.</translation>
    </message>
    <message>
        <source> Открытых ветвей: %1.</source>
        <translation> Open branches: %1.</translation>
    </message>
    <message>
        <source> Ветвь № %1, граница %2.</source>
        <translation> Branch No. %1, bound %2.</translation>
    </message>
    <message>
        <source> Включены: %1.</source>
        <translation> Included: %1.</translation>
    </message>
    <message>
        <source> Исключены: %1.</source>
        <translation> Excluded: %1.</translation>
    </message>
    <message>
        <source> Граница после приведения матрицы ветви: %1.</source>
        <translation> Bound after the reduction of the branch&apos;s matrix: %1.</translation>
    </message>
    <message>
        <source> Тупик: в строке %1 не осталось допустимых переходов.</source>
        <translation> Dead end: no admissible move is left in row %1.</translation>
    </message>
    <message>
        <source> Тупик: в столбце %1 не осталось допустимых переходов.</source>
        <translation> Dead end: no admissible move is left in column %1.</translation>
    </message>
    <message>
        <source> Ветвь отсечена: граница %1 не меньше стоимости рекорда %2.</source>
        <translation> Branch cut off: the bound %1 is not less than the record&apos;s cost %2.</translation>
    </message>
    <message>
        <source> Новый рекорд: %1, стоимость %2 единиц.</source>
        <translation> New record: %1, cost %2 units.</translation>
    </message>
    <message>
        <source> Маршрут %1 стоимостью %2 единиц не дешевле рекорда.</source>
        <translation> The tour %1 of cost %2 units is not cheaper than the record.</translation>
    </message>
    <message>
        <source> Спуск прерван: есть открытая ветвь с меньшей границей H = %1; ветвь с H = %2 остаётся открытой.</source>
        <translation> Descent left: an open branch has a smaller bound H = %1; the branch with H = %2 stays open.</translation>
    </message>
    <message>
        <source> Открытых ветвей не осталось.</source>
        <translation> No open branches are left.</translation>
    </message>
    <message>
        <source> Остальные открытые ветви (%1) отсечены: их границы не меньше %2.</source>
        <translation> The other open branches (%1) are cut off: their bounds are not less than %2.</translation>
    </message>
    <message>
        <source> Допустимого маршрута нет. Рассмотрено ветвей: %1.</source>
        <translation> There is no admissible tour. Branches examined: %1.</translation>
    </message>
    <message>
        <source> Рассмотрено ветвей: %1.</source>
        <translation> Branches examined: %1.</translation>
    </message>
    <message>
        <source> Оптимальных маршрутов: %1.</source>
        <translation> Optimal tours: %1.</translation>
    </message>
    <message>
        <source>Решение прервано: число шагов превысило предел</source>
        <translation>Solve stopped: the number of steps went past the limit</translation>
    </message>
    <message>
        <source>Поиск остановлен: рассмотрено слишком много ветвей</source>
        <translation>Search stopped: too many branches examined</translation>
    </message>
    <message>
        <source>Переполнение при вычислениях с плавающей точкой</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>&apos;%1&apos; не является числом</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; не является целым числом</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; по модулю больше предельной стоимости %2; запрещённый переход записывается как 1%37E38 или больше</source>
        <translation>&apos;%1&apos; is larger in magnitude than the cost limit %2; a forbidden move is written as 1%37E38 or more</translation>
    </message>
    <message>
        <source>в задании больше %1 строк; в задании от 3 до %1 строк, по одной на город</source>
        <translation>the task has more than %1 rows; a task has 3 to %1 rows, one per city</translation>
    </message>
    <message>
        <source>в задании строк: %1; в задании от 3 до %2 строк, по одной на город</source>
        <translation>the task has %1 rows; a task has 3 to %2 rows, one per city</translation>
    </message>
    <message>
        <source>в строке %1 чисел: %2; в каждой строке их должно быть %3</source>
        <translation>row %1 has %2 tokens; every row needs %3</translation>
    </message>
    <message>
        <source>Правила: оценка единственного нуля %1; при равных границах %2; порядок ветвей: %3</source>
        <translation>Rules: penalty of a lone zero %1; on equal bounds %2; order of branches: %3</translation>
    </message>
    <message>
        <source>исключать ребро</source>
        <translation>exclude the edge</translation>
    </message>
    <message>
        <source>включать ребро</source>
        <translation>include the edge</translation>
    </message>
    <message>
        <source>сначала меньшая граница</source>
        <translation>lowest bound first</translation>
    </message>
    <message>
        <source>закончить спуск</source>
        <translation>finish the descent</translation>
    </message>
    <message>
        <source> Фамилия, имя: ______________________________  Класс: ______</source>
        <translation> Name: ______________________________________  Class: ______</translation>
    </message>
    <message>
        <source>Методом ветвей и границ найдите маршрут коммивояжера наименьшей стоимости: он начинается и заканчивается в городе 1 и проходит через каждый из остальных городов ровно один раз.</source>
        <translation>Using branch and bound, find the travelling salesman&apos;s tour of least cost: it starts and ends in city 1 and passes through each of the other cities exactly once.</translation>
    </message>
    <message>
        <source>из \ в</source>
        <translation>from\to</translation>
    </message>
    <message>
        <source> ... — переход запрещён</source>
        <translation> ... - the move is forbidden</translation>
    </message>
    <message>
        <source>Число вариантов должно быть от 1 до %1.</source>
        <translation>The number of variants must be from 1 to %1.</translation>
    </message>
    <message>
        <source>Номер первого варианта должен быть не меньше 1.</source>
        <translation>The first variant&apos;s number must be at least 1.</translation>
    </message>
    <message>
        <source>Номер последнего варианта не может быть больше %1.</source>
        <translation>The last variant&apos;s number cannot be greater than %1.</translation>
    </message>
    <message>
        <source>Число городов должно быть от 3 до %1.</source>
        <translation>The number of cities must be from 3 to %1.</translation>
    </message>
    <message>
        <source>Стоимости должны быть целыми числами от 0 до %1.</source>
        <translation>Costs must be whole numbers from 0 to %1.</translation>
    </message>
    <message>
        <source>Наименьшая стоимость больше наибольшей.</source>
        <translation>The smallest cost is greater than the largest.</translation>
    </message>
    <message>
        <source>Доля запрещённых переходов должна быть от 0 до 0,5.</source>
        <translation>The share of forbidden moves must be from 0 to 0.5.</translation>
    </message>
    <message>
        <source>Не удалось составить %1 вариантов с такими условиями: из %2 случайных задач подошли только %3. Измените условия отбора, долю запрещённых переходов или диапазон стоимостей.</source>
        <translation>Could not make %1 variants with these conditions: of %2 random tasks only %3 fitted. Change the filter, the share of forbidden moves or the range of costs.</translation>
    </message>
    <message>
        <source>Задание_%1.vtq</source>
        <translation>Task_%1.vtq</translation>
    </message>
    <message>
        <source> %1 (продолжение)</source>
        <translation> %1 (continued)</translation>
    </message>
    <message>
        <source>стр. %1</source>
        <translation>p. %1</translation>
    </message>
    <message>
        <source> Дерево поиска</source>
        <translation> Search tree</translation>
    </message>
    <message>
        <source>Неверный формат файла!</source>
        <translation>Invalid file format!</translation>
    </message>
    <message>
        <source>Версия файла является более поздней!<byte value="xd"/>Пожалуйста, обновите программу.</source>
        <translation>The file is of a later version!<byte value="xd"/>Please update the program.</translation>
    </message>
    <message>
        <source>Стоимость в ячейке %1 по модулю больше предельной %2. Файл не загружен.</source>
        <translation>The cost in cell %1 is larger in magnitude than the limit %2. The file was not loaded.</translation>
    </message>
    <message>
        <source>файл или папка не найдены</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>недопустимое имя файла</source>
        <translation>Invalid filename</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>доступ к файлу запрещён</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>файл кончается раньше условия задачи</source>
        <translation>Read beyond end of file</translation>
    </message>
    <message>
        <source>и ещё таких же маршрутов: %1.</source>
        <translation>and more tours of the same cost: %1.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Переполнение при вычислениях: числа задачи слишком велики</source>
        <translation>Arithmetic overflow: the task&apos;s numbers are too large</translation>
    </message>
</context>
<context>
    <name>DrawModule</name>
    <message>
        <source>Дерево поиска</source>
        <translation>Search tree</translation>
    </message>
</context>
<context>
    <name>LogPane</name>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>Жирным выделены клетки. %1</source>
        <translation>Bold cells: %1</translation>
    </message>
</context>
<context>
    <name>PrintPage</name>
    <message>
        <source>Задача коммивояжера</source>
        <translation>Travelling salesman problem</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Не удалось напечатать результаты: страницы не переданы принтеру</source>
        <translation>Could not print the results: the pages did not reach the printer</translation>
    </message>
    <message>
        <source>Не удалось напечатать результаты в файл %1</source>
        <translation>Could not print the results to the file %1</translation>
    </message>
    <message>
        <source>Не удалось напечатать результаты в файл %1: %2</source>
        <translation>Could not print the results to the file %1: %2</translation>
    </message>
    <message>
        <source>Печать недоступна: не удаётся загрузить модуль печати %1.
%2</source>
        <translation>Printing is not available: cannot load the printing module %1.
%2</translation>
    </message>
    <message>
        <source>Это не обычный файл.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>Печать недоступна: %1 — не модуль печати программы.</source>
        <translation>Printing is not available: %1 is not the program&apos;s printing module.</translation>
    </message>
    <message>
        <source>Настройка печати</source>
        <translation>Print setup</translation>
    </message>
</context>
<context>
    <name>ResultsController</name>
    <message>
        <source>Файлы RichText (*.rtf)</source>
        <translation>RichText files (*.rtf)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Рисунки Bitmap (*.bmp)</source>
        <translation>Bitmap pictures (*.bmp)</translation>
    </message>
</context>
<context>
    <name>ResultsFiles</name>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation>Could not save the file %1: %2</translation>
    </message>
</context>
<context>
    <name>SearchTreePainter</name>
    <message>
        <source>Путь к рекорду</source>
        <translation>Path to the record</translation>
    </message>
    <message>
        <source>Отсеченная ветвь</source>
        <translation>Cut-off branch</translation>
    </message>
    <message>
        <source>Тупик</source>
        <translation>Dead end</translation>
    </message>
    <message>
        <source>Открытая ветвь</source>
        <translation>Open branch</translation>
    </message>
    <message>
        <source>№%1</source>
        <translation>#%1</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Не удалось сохранить настройки в файл %1: %2.</source>
        <translation>Could not save the settings to the file %1: %2.</translation>
    </message>
</context>
<context>
    <name>SolveSession</name>
    <message>
        <source>Задание № %1</source>
        <translation>Task %1</translation>
    </message>
</context>
<context>
    <name>TreeNodeWords</name>
    <message>
        <source>включено %1, граница %2</source>
        <translation>included %1, bound %2</translation>
    </message>
    <message>
        <source>исключено %1, граница %2</source>
        <translation>excluded %1, bound %2</translation>
    </message>
    <message>
        <source>корень, граница %1</source>
        <translation>root, bound %1</translation>
    </message>
    <message>
        <source>, рекорд</source>
        <translation>, record</translation>
    </message>
    <message>
        <source>, отсечено</source>
        <translation>, cut off</translation>
    </message>
    <message>
        <source>, тупик</source>
        <translation>, dead end</translation>
    </message>
    <message>
        <source>, открыто</source>
        <translation>, open</translation>
    </message>
    <message>
        <source>, продолжено</source>
        <translation>, continued</translation>
    </message>
    <message>
        <source>уровень %1</source>
        <translation>level %1</translation>
    </message>
    <message>
        <source>; родитель: %1</source>
        <translation>; parent: %1</translation>
    </message>
    <message>
        <source>; потомки: %1</source>
        <translation>; children: %1</translation>
    </message>
</context>
<context>
    <name>vetrama::CostCellDelegate</name>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>строка %1, столбец %2: запрещено</source>
        <translation>row %1, column %2: forbidden</translation>
    </message>
</context>
<context>
    <name>vetrama::CostGridModel</name>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>запрещено</source>
        <translation>forbidden</translation>
    </message>
</context>
<context>
    <name>vetrama::HelpWindow</name>
    <message>
        <source>Справка: Задача коммивояжера</source>
        <translation>Help: Travelling salesman problem</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Вперед</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Найти на страницах справки (Ctrl+F)</source>
        <translation>Find in the help pages (Ctrl+F)</translation>
    </message>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Предыдущее совпадение (Shift+F3, Shift+Enter)</source>
        <translation>Previous match (Shift+F3, Shift+Enter)</translation>
    </message>
    <message>
        <source>Следующее совпадение (F3, Enter)</source>
        <translation>Next match (F3, Enter)</translation>
    </message>
    <message>
        <source>Закрыть поиск (Esc)</source>
        <translation>Close the search (Esc)</translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Текст справки</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Toolbar</translation>
    </message>
</context>
<context>
    <name>vetrama::PrintFontDialog</name>
    <message>
        <source>Черный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Бордовый</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Зеленый</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Оливковый</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Темно-синий</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Сине-зеленый</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Серый</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Серебристый</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Лайм</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Желтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фуксия</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Морская волна</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>&amp;Цвет:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>Другой</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Список шрифтов</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>Список начертаний</source>
        <translation>Font styles</translation>
    </message>
    <message>
        <source>Список размеров</source>
        <translation>Sizes</translation>
    </message>
</context>
<context>
    <name>vetrama::ReplayController</name>
    <message>
        <source>В &amp;начало</source>
        <translation>To the &amp;start</translation>
    </message>
    <message>
        <source>В начало|Показать решение с самого начала</source>
        <translation>To the start|Show the solution from its very beginning</translation>
    </message>
    <message>
        <source>Пр&amp;едыдущий шаг</source>
        <translation>&amp;Previous step</translation>
    </message>
    <message>
        <source>Предыдущий шаг|Вернуться на шаг назад</source>
        <translation>Previous step|Go back one step</translation>
    </message>
    <message>
        <source>С&amp;ледующий шаг</source>
        <translation>&amp;Next step</translation>
    </message>
    <message>
        <source>Следующий шаг|Показать следующий шаг решения</source>
        <translation>Next step|Show the next step of the solution</translation>
    </message>
    <message>
        <source>В &amp;конец</source>
        <translation>To the &amp;end</translation>
    </message>
    <message>
        <source>В конец|Показать решение целиком</source>
        <translation>To the end|Show the whole solution</translation>
    </message>
    <message>
        <source>П&amp;оказ</source>
        <translation>Sho&amp;w</translation>
    </message>
    <message>
        <source>Показ|Показывать решение шаг за шагом</source>
        <translation>Show|Show the solution step by step</translation>
    </message>
    <message>
        <source>Проверь &amp;себя</source>
        <translation>Check &amp;yourself</translation>
    </message>
    <message>
        <source>Проверь себя|Отвечать, что сделает шаг, прежде чем он будет показан</source>
        <translation>Check yourself|Answer what a step will do before it is shown</translation>
    </message>
    <message>
        <source>Шаг %1 из %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>Проверь себя: %1</source>
        <translation>Check yourself: %1</translation>
    </message>
</context>
<context>
    <name>vetrama::TAboutForm</name>
    <message>
        <source>Vetrama
Задача коммивояжера

%1

Учебная программа: решение задачи коммивояжера для 3–5 городов методом ветвей и границ (алгоритм Литтла) с подробным ходом решения и деревом поиска.

Авторы: разработчики Vetrama.</source>
        <translation>Vetrama
The traveling salesman problem

%1

A teaching program: solves the traveling salesman problem for 3–5 cities by branch and bound (Little&apos;s algorithm), with the solution step by step and the search tree.

Authors: the Vetrama developers.</translation>
    </message>
    <message>
        <source>январь</source>
        <translation>January</translation>
    </message>
    <message>
        <source>февраль</source>
        <translation>February</translation>
    </message>
    <message>
        <source>март</source>
        <translation>March</translation>
    </message>
    <message>
        <source>апрель</source>
        <translation>April</translation>
    </message>
    <message>
        <source>май</source>
        <translation>May</translation>
    </message>
    <message>
        <source>июнь</source>
        <translation>June</translation>
    </message>
    <message>
        <source>июль</source>
        <translation>July</translation>
    </message>
    <message>
        <source>август</source>
        <translation>August</translation>
    </message>
    <message>
        <source>сентябрь</source>
        <translation>September</translation>
    </message>
    <message>
        <source>октябрь</source>
        <translation>October</translation>
    </message>
    <message>
        <source>ноябрь</source>
        <translation>November</translation>
    </message>
    <message>
        <source>декабрь</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Версия %1, %2 %3 г.</source>
        <translation>Version %1, %2 %3</translation>
    </message>
    <message>
        <source>Про программу...</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>vetrama::TCheckForm</name>
    <message>
        <source>Верно.</source>
        <translation>Right.</translation>
    </message>
    <message>
        <source>Неверно.</source>
        <translation>Wrong.</translation>
    </message>
    <message>
        <source>верно %1 из %2</source>
        <translation>%1 of %2 right</translation>
    </message>
    <message>
        <source>Проверь себя</source>
        <translation>Check yourself</translation>
    </message>
    <message>
        <source>Шаг № 1 приводит условие задачи:</source>
        <translation>Step 1 reduces the task&apos;s cost matrix:</translation>
    </message>
    <message>
        <source>Шаг № %1 начинает ветвь, взятую из открытых. Ее матрица — условие задачи без вычеркнутых и запрещенных ветвью клеток:</source>
        <translation>Step %1 starts a branch taken from the open ones. Its matrix is the task&apos;s cost matrix without the cells that the branch struck out or forbade:</translation>
    </message>
    <message>
        <source>Шаг № %1. Матрица, которую он приводит (таблица предыдущего шага после его решения):</source>
        <translation>Step %1. The matrix it reduces (the previous step&apos;s table after that step&apos;s decision):</translation>
    </message>
    <message>
        <source>Счет: %1</source>
        <translation>Score: %1</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Пропустить</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Матрица шага</source>
        <translation>The step&apos;s matrix</translation>
    </message>
    <message>
        <source>Сумма констант приведения</source>
        <translation>Sum of the reduction constants</translation>
    </message>
    <message>
        <source>Сумма &amp;констант приведения:</source>
        <translation>Sum of the reduction &amp;constants:</translation>
    </message>
    <message>
        <source>&amp;Оценка нуля %1:</source>
        <translation>&amp;Penalty of the zero %1:</translation>
    </message>
    <message>
        <source>Оценка нуля %1</source>
        <translation>Penalty of the zero %1</translation>
    </message>
    <message>
        <source>Строка клетки ветвления</source>
        <translation>Row of the branching cell</translation>
    </message>
    <message>
        <source>Столбец клетки ветвления</source>
        <translation>Column of the branching cell</translation>
    </message>
    <message>
        <source>Клетка ветвления:</source>
        <translation>Branching cell:</translation>
    </message>
    <message>
        <source>&amp;строка</source>
        <translation>&amp;row</translation>
    </message>
    <message>
        <source>с&amp;толбец</source>
        <translation>c&amp;olumn</translation>
    </message>
    <message>
        <source>&amp;включение</source>
        <translation>&amp;include</translation>
    </message>
    <message>
        <source>Включение %1</source>
        <translation>Include %1</translation>
    </message>
    <message>
        <source>&amp;исключение</source>
        <translation>&amp;exclude</translation>
    </message>
    <message>
        <source>Исключение %1</source>
        <translation>Exclude %1</translation>
    </message>
    <message>
        <source>Клетка %1, следуем:</source>
        <translation>Cell %1, follow:</translation>
    </message>
    <message>
        <source>Спрашивать</source>
        <translation>Ask for</translation>
    </message>
    <message>
        <source>сумму констант</source>
        <translation>the sum of constants</translation>
    </message>
    <message>
        <source>оценку нуля</source>
        <translation>a zero&apos;s penalty</translation>
    </message>
    <message>
        <source>клетку ветвления</source>
        <translation>the branching cell</translation>
    </message>
    <message>
        <source>включение или исключение</source>
        <translation>include or exclude</translation>
    </message>
    <message>
        <source>Дальше</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Нет ответа: введите его или нажмите «Пропустить».</source>
        <translation>No answer: type it or press &quot;Skip&quot;.</translation>
    </message>
    <message>
        <source>«%1» — не число (бесконечность пишется «∞» или «inf»): исправьте ответ или нажмите «Пропустить».</source>
        <translation>&quot;%1&quot; is not a number (infinity is written &quot;∞&quot; or &quot;inf&quot;): correct the answer or press &quot;Skip&quot;.</translation>
    </message>
    <message>
        <source>Нет ответа: введите строку и столбец (или щелкните клетку) либо нажмите «Пропустить».</source>
        <translation>No answer: type the row and the column (or click the cell), or press &quot;Skip&quot;.</translation>
    </message>
    <message>
        <source>Строка и столбец — номера городов от 1 до %1: исправьте ответ или нажмите «Пропустить».</source>
        <translation>The row and the column are city numbers from 1 to %1: correct the answer or press &quot;Skip&quot;.</translation>
    </message>
    <message>
        <source>Нет ответа: выберите включение или исключение либо нажмите «Пропустить».</source>
        <translation>No answer: choose include or exclude, or press &quot;Skip&quot;.</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Сумма констант приведения %1: строки %2, столбцы %3. H = %4 + %1 = %5.</source>
        <translation>The sum of the reduction constants is %1: rows %2, columns %3. H = %4 + %1 = %5.</translation>
    </message>
    <message>
        <source>Оценка нуля %1: %2 + %3 = %4 (минимум строки без него + минимум столбца).</source>
        <translation>Penalty of the zero %1: %2 + %3 = %4 (the row&apos;s minimum without it + the column&apos;s minimum).</translation>
    </message>
    <message>
        <source>Клетка ветвления %1: ее оценка %2 наибольшая.</source>
        <translation>Branching cell %1: its penalty %2 is the largest.</translation>
    </message>
    <message>
        <source> Клетки «^» %1 тоже верны.</source>
        <translation> The &quot;^&quot; cells %1 are right too.</translation>
    </message>
    <message>
        <source>включение %1 + %2 = %3, исключение %1 + %4 = %5</source>
        <translation>include %1 + %2 = %3, exclude %1 + %4 = %5</translation>
    </message>
    <message>
        <source>Ребро %1 последнее: включаем.</source>
        <translation>The edge %1 is the last one: include it.</translation>
    </message>
    <message>
        <source>Следуем включению %1: %2 — границы равны.</source>
        <translation>Follow the inclusion of %1: %2; the bounds are equal.</translation>
    </message>
    <message>
        <source>Следуем исключению %1: %2 — границы равны.</source>
        <translation>Follow the exclusion of %1: %2; the bounds are equal.</translation>
    </message>
    <message>
        <source>Следуем включению %1: %2 — меньшая граница.</source>
        <translation>Follow the inclusion of %1: %2; it has the lower bound.</translation>
    </message>
    <message>
        <source>Следуем исключению %1: %2 — меньшая граница.</source>
        <translation>Follow the exclusion of %1: %2; it has the lower bound.</translation>
    </message>
</context>
<context>
    <name>vetrama::TClassSetForm</name>
    <message>
        <source>Варианты для класса</source>
        <translation>Class set</translation>
    </message>
    <message>
        <source>Номер первого варианта набора</source>
        <translation>Number of the set&apos;s first variant</translation>
    </message>
    <message>
        <source>Сколько вариантов составить</source>
        <translation>How many variants to make</translation>
    </message>
    <message>
        <source>Число городов в каждом варианте</source>
        <translation>Number of cities in each variant</translation>
    </message>
    <message>
        <source>Наименьшая стоимость переезда</source>
        <translation>Lowest cost of a move</translation>
    </message>
    <message>
        <source>Наибольшая стоимость переезда</source>
        <translation>Highest cost of a move</translation>
    </message>
    <message>
        <source>Доля запрещенных переездов среди всех переездов между городами</source>
        <translation>Share of forbidden moves among all moves between the cities</translation>
    </message>
    <message>
        <source>любые</source>
        <translation>any</translation>
    </message>
    <message>
        <source>решаемые одним спуском</source>
        <translation>solved by one descent</translation>
    </message>
    <message>
        <source>требующие продолжения итераций</source>
        <translation>needing further iterations</translation>
    </message>
    <message>
        <source>Оставлять все задачи, только те, оптимальность решения которых доказывает первый спуск, или только те, для которых нужно продолжить итерации</source>
        <translation>Keep all tasks, only those whose optimum the first descent proves, or only those that need further iterations</translation>
    </message>
    <message>
        <source>Число, из которого составляется набор: с тем же числом и теми же параметрами получаются те же варианты</source>
        <translation>The number the set is made from: the same number and the same parameters give the same variants</translation>
    </message>
    <message>
        <source>Папка, в которую записываются файлы набора</source>
        <translation>The folder the set&apos;s files are written to</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Выбрать папку для набора</source>
        <translation>Choose a folder for the set</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Первый вариант:</source>
        <translation>&amp;First variant:</translation>
    </message>
    <message>
        <source>&amp;Число вариантов:</source>
        <translation>&amp;Number of variants:</translation>
    </message>
    <message>
        <source>&amp;Городов:</source>
        <translation>&amp;Cities:</translation>
    </message>
    <message>
        <source>&amp;Стоимости от:</source>
        <translation>C&amp;osts from:</translation>
    </message>
    <message>
        <source>&amp;Запрещенных переездов:</source>
        <translation>Forbidden &amp;moves:</translation>
    </message>
    <message>
        <source>&amp;Задачи:</source>
        <translation>&amp;Tasks:</translation>
    </message>
    <message>
        <source>Ч&amp;исло набора:</source>
        <translation>S&amp;et number:</translation>
    </message>
    <message>
        <source>П&amp;апка:</source>
        <translation>Fol&amp;der:</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Составить варианты и записать их файлы в папку</source>
        <translation>Make the variants and write their files to the folder</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Закрыть окно; во время работы - прервать ее, ничего не записав</source>
        <translation>Close the window; while working, stop without writing anything</translation>
    </message>
    <message>
        <source>Варианты</source>
        <translation>Variants</translation>
    </message>
    <message>
        <source>Число набора должно быть целым числом от 0 до %1.</source>
        <translation>The set number must be a whole number from 0 to %1.</translation>
    </message>
    <message>
        <source>Укажите папку, в которую записать набор.</source>
        <translation>Name the folder to write the set to.</translation>
    </message>
    <message>
        <source>В папке %1 уже есть файлы. Записать набор в нее? Файлы набора с теми же именами будут заменены, другие файлы останутся.</source>
        <translation>The folder %1 already holds files. Write the set into it? The set&apos;s files of the same names will be replaced, other files will stay.</translation>
    </message>
    <message>
        <source>Работа прервана, файлы не записаны.</source>
        <translation>Stopped, no files were written.</translation>
    </message>
    <message>
        <source>Папка для набора</source>
        <translation>Folder for the set</translation>
    </message>
    <message numerus="yes">
        <source>Набор из %n вар. записан в папку %1. Открыть папку?</source>
        <translation>
            <numerusform>A set of %n variant was written to the folder %1. Open the folder?</numerusform>
            <numerusform>A set of %n variants was written to the folder %1. Open the folder?</numerusform>
        </translation>
    </message>
    <message>
        <source>Стоимости от</source>
        <translation>Costs from</translation>
    </message>
    <message>
        <source>Стоимости до</source>
        <translation>Costs up to</translation>
    </message>
</context>
<context>
    <name>vetrama::TMainForm</name>
    <message>
        <source>Задача коммивояжера</source>
        <translation>Travelling salesman problem</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Условие задачи...</source>
        <translation>&amp;Task...</translation>
    </message>
    <message>
        <source>Условие задачи...|Посмотреть или изменить условие задачи</source>
        <translation>Task...|View or change the task</translation>
    </message>
    <message>
        <source>Недавние &amp;задачи</source>
        <translation>&amp;Recent tasks</translation>
    </message>
    <message>
        <source>Открыть одну из последних задач в окне условия</source>
        <translation>Open one of the latest tasks in the task window</translation>
    </message>
    <message>
        <source>&amp;Варианты для класса...</source>
        <translation>&amp;Class set...</translation>
    </message>
    <message>
        <source>Варианты для класса...|Составить варианты заданий с ответами для целого класса</source>
        <translation>Class set...|Make task variants with answers for a whole class</translation>
    </message>
    <message>
        <source>&amp;Сохранить...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>Сохранить результаты решения</source>
        <translation>Save the results of the solution</translation>
    </message>
    <message>
        <source>&amp;Ход решения</source>
        <translation>Solution &amp;log</translation>
    </message>
    <message>
        <source>Сохранить ход решения задачи в файл</source>
        <translation>Save the solution log to a file</translation>
    </message>
    <message>
        <source>&amp;Граф решения</source>
        <translation>Solution &amp;graph</translation>
    </message>
    <message>
        <source>Сохранить граф решения задачи в файл</source>
        <translation>Save the solution graph to a file</translation>
    </message>
    <message>
        <source>&amp;Все</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>Сохранить все|Сохранить и ход, и граф решения</source>
        <translation>Save all|Save both the solution log and the graph</translation>
    </message>
    <message>
        <source>&amp;Настройка печати</source>
        <translation>Print set&amp;up</translation>
    </message>
    <message>
        <source>Настроить принтер для печати</source>
        <translation>Set up the printer</translation>
    </message>
    <message>
        <source>&amp;Печать...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Печать...|Напечатать результаты решения</source>
        <translation>Print...|Print the results of the solution</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Выход|Выйти из программы</source>
        <translation>Exit|Quit the program</translation>
    </message>
    <message>
        <source>&amp;Решение</source>
        <translation>S&amp;olution</translation>
    </message>
    <message>
        <source>Продолжить &amp;итерации</source>
        <translation>Continue &amp;iterations</translation>
    </message>
    <message>
        <source>Продолжить итерации|Продолжить поиск до доказанного оптимума</source>
        <translation>Continue iterations|Continue the search until the optimum is proved</translation>
    </message>
    <message>
        <source>&amp;Дерево поиска</source>
        <translation>Search &amp;tree</translation>
    </message>
    <message>
        <source>Дерево поиска|Показать всё дерево поиска последнего решения</source>
        <translation>Search tree|Show the whole search tree of the last solution</translation>
    </message>
    <message>
        <source>Подробный &amp;журнал</source>
        <translation>&amp;Detailed log</translation>
    </message>
    <message>
        <source>Подробный журнал|Показывать в ходе решения константы приведения, оценки нулей и границы ветвей</source>
        <translation>Detailed log|Show the reduction constants, the zeros&apos; penalties and the branches&apos; bounds while solving</translation>
    </message>
    <message>
        <source>&amp;Настройки</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Параметры</source>
        <translation>&amp;Parameters</translation>
    </message>
    <message>
        <source>Параметры|Настройка параметров программы</source>
        <translation>Parameters|Set the program&apos;s parameters</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Вызвать справку по программе</source>
        <translation>Open the program&apos;s help</translation>
    </message>
    <message>
        <source>Контекстная справка</source>
        <translation>Context help</translation>
    </message>
    <message>
        <source>Вызвать контекстную справку</source>
        <translation>Open the context help</translation>
    </message>
    <message>
        <source>&amp;Про...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Информация про программу</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>Сохранить:</source>
        <translation>Save:</translation>
    </message>
    <message>
        <source>Выберите, что сохранять</source>
        <translation>Choose what to save</translation>
    </message>
    <message>
        <source>Сохранить все</source>
        <translation>Save all</translation>
    </message>
    <message>
        <source>Ход решения</source>
        <translation>Solution log</translation>
    </message>
    <message>
        <source>Чтоб начать работу, выберите 
пункт меню &quot;Условие задачи&quot;...</source>
        <translation>To begin, choose 
the menu item &quot;Task&quot;...</translation>
    </message>
    <message>
        <source>Граф решения</source>
        <translation>Solution graph</translation>
    </message>
    <message>
        <source>Закрыть без сохранения</source>
        <translation>Close without saving</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1

Закрыть программу без сохранения настроек?</source>
        <translation>%1

Close the program without saving the settings?</translation>
    </message>
    <message>
        <source>Другие команды</source>
        <translation>More commands</translation>
    </message>
    <message>
        <source>Узлы графа решения</source>
        <translation>Nodes of the solution graph</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Toolbar</translation>
    </message>
</context>
<context>
    <name>vetrama::TPropsForm</name>
    <message>
        <source>Параметры программы</source>
        <translation>Program parameters</translation>
    </message>
    <message>
        <source>Случайные значения:</source>
        <translation>Random values:</translation>
    </message>
    <message>
        <source>Минимум:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Нижняя граница для генерации случайных значений</source>
        <translation>The lowest value the random fill draws</translation>
    </message>
    <message>
        <source>Максимум:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>Верхняя граница для генерации случайных значений</source>
        <translation>The highest value the random fill draws</translation>
    </message>
    <message>
        <source>Настройка печати:</source>
        <translation>Printing:</translation>
    </message>
    <message>
        <source>Левый отступ:</source>
        <translation>Left margin:</translation>
    </message>
    <message>
        <source>Размер отступа от левого края страницы</source>
        <translation>The distance from the left edge of the page</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Задать параметры шрифта, используемого при печати</source>
        <translation>Choose the font for printing</translation>
    </message>
    <message>
        <source>Сохранять состояние и положение главного окна</source>
        <translation>Keep the main window&apos;s state and position</translation>
    </message>
    <message>
        <source>Открывать окно в том же положении и с теми же размерами, с какими оно было закрыто</source>
        <translation>Open the window at the position and size it had when it was closed</translation>
    </message>
    <message>
        <source>Подробный журнал</source>
        <translation>Detailed log</translation>
    </message>
    <message>
        <source>Показывать в ходе решения константы приведения, оценки нулей и границы ветвей</source>
        <translation>Show the reduction constants, the penalties of the zeros and the bounds of the branches in the log</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Сохранить новые параметры</source>
        <translation>Save the new parameters</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Закрыть окно без сохранения параметров</source>
        <translation>Close the window without saving the parameters</translation>
    </message>
    <message>
        <source>Оценка единственного нуля:</source>
        <translation>Penalty of a lone zero:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>∞ (как у Литтла)</source>
        <translation>∞ (as Little has it)</translation>
    </message>
    <message>
        <source>Штраф нуля, единственного в строке или столбце</source>
        <translation>The penalty of a zero that is the only one in its row or column</translation>
    </message>
    <message>
        <source>При равных границах:</source>
        <translation>When the bounds are equal:</translation>
    </message>
    <message>
        <source>включать ребро</source>
        <translation>include the edge</translation>
    </message>
    <message>
        <source>исключать ребро</source>
        <translation>exclude the edge</translation>
    </message>
    <message>
        <source>Какую ветвь продолжать при равных границах</source>
        <translation>Which branch to follow when both bounds are equal</translation>
    </message>
    <message>
        <source>Порядок ветвей:</source>
        <translation>Order of the branches:</translation>
    </message>
    <message>
        <source>закончить спуск</source>
        <translation>finish the descent</translation>
    </message>
    <message>
        <source>сначала меньшая граница</source>
        <translation>lowest bound first</translation>
    </message>
    <message>
        <source>Как продолжать итерации: по спускам или по границам</source>
        <translation>How to continue the iterations: descent by descent or by the bounds</translation>
    </message>
    <message>
        <source>Язык / Language:</source>
        <translation>Язык / Language:</translation>
    </message>
    <message>
        <source>автоматически</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Язык окон, журнала и справки</source>
        <translation>The language of the windows, the log and the help</translation>
    </message>
    <message>
        <source>Язык будет изменён при следующем запуске программы.</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
    <message>
        <source>Ошибка в поле «%1»: &apos;%2&apos; не является допустимым целым числом</source>
        <translation>Error in the field “%1”: &apos;%2&apos; is not a valid integer</translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Максимум</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Минимум случайных значений больше максимума.</source>
        <translation>The minimum of the random values is greater than the maximum.</translation>
    </message>
    <message>
        <source>Левый отступ</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Случайные значения: минимум</source>
        <translation>Random values: minimum</translation>
    </message>
    <message>
        <source>Случайные значения: максимум</source>
        <translation>Random values: maximum</translation>
    </message>
</context>
<context>
    <name>vetrama::TSearchTreeForm</name>
    <message>
        <source>Условные обозначения</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Дерево поиска</source>
        <translation>Search tree</translation>
    </message>
    <message>
        <source>Сохранить как &amp;PNG...</source>
        <translation>Save as &amp;PNG...</translation>
    </message>
    <message>
        <source>Сохранить как PNG...|Сохранить дерево поиска рисунком PNG</source>
        <translation>Save as PNG...|Save the search tree as a PNG picture</translation>
    </message>
    <message>
        <source>Сохранить как &amp;SVG...</source>
        <translation>Save as &amp;SVG...</translation>
    </message>
    <message>
        <source>Сохранить как SVG...|Сохранить дерево поиска векторным рисунком SVG</source>
        <translation>Save as SVG...|Save the search tree as an SVG vector picture</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Закрыть|Закрыть окно дерева поиска</source>
        <translation>Close|Close the search tree window</translation>
    </message>
    <message>
        <source>&amp;Увеличить</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>Увеличить (Ctrl++)|Увеличить масштаб дерева</source>
        <translation>Zoom in (Ctrl++)|Enlarge the tree</translation>
    </message>
    <message>
        <source>У&amp;меньшить</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>Уменьшить (Ctrl+-)|Уменьшить масштаб дерева</source>
        <translation>Zoom out (Ctrl+-)|Shrink the tree</translation>
    </message>
    <message>
        <source>По &amp;размеру окна</source>
        <translation>&amp;Fit to window</translation>
    </message>
    <message>
        <source>По размеру окна (Ctrl+9)|Показать все дерево в окне</source>
        <translation>Fit to window (Ctrl+9)|Show the whole tree in the window</translation>
    </message>
    <message>
        <source>&amp;Исходный размер</source>
        <translation>&amp;Actual size</translation>
    </message>
    <message>
        <source>Исходный размер (Ctrl+0)|Показать дерево в масштабе 100 %</source>
        <translation>Actual size (Ctrl+0)|Show the tree at 100 %</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Дерево поиска появится здесь после решения задачи.</source>
        <translation>The search tree will appear here once a task is solved.</translation>
    </message>
    <message>
        <source>Дерево поиска|Ctrl+колесико: масштаб</source>
        <translation>Search tree|Ctrl+wheel: zoom</translation>
    </message>
    <message>
        <source>Узлов: %1. Рассмотрено ветвей: %2.</source>
        <translation>Nodes: %1. Branches examined: %2.</translation>
    </message>
    <message>
        <source> Поиск не завершен.</source>
        <translation> The search is not finished.</translation>
    </message>
    <message>
        <source>Масштаб: %1&#xa0;%</source>
        <translation>Zoom: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Сохранить дерево поиска как PNG</source>
        <translation>Save the search tree as PNG</translation>
    </message>
    <message>
        <source>Рисунки PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Сохранить дерево поиска как SVG</source>
        <translation>Save the search tree as SVG</translation>
    </message>
    <message>
        <source>Рисунки SVG (*.svg)</source>
        <translation>SVG pictures (*.svg)</translation>
    </message>
    <message>
        <source>Узлы дерева поиска</source>
        <translation>Nodes of the search tree</translation>
    </message>
    <message>
        <source>Стрелки: от узла к узлу; Enter: шаг этого узла в ходе решения</source>
        <translation>Arrows: from node to node; Enter: this node&apos;s step in the solution log</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Toolbar</translation>
    </message>
</context>
<context>
    <name>vetrama::TTaskForm</name>
    <message>
        <source>Условие задачи</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Условие задачи коммивояжера (*.vtq)</source>
        <translation>Travelling salesman task (*.vtq)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Условие задачи (матрица стоимостей)</source>
        <translation>Task (cost matrix)</translation>
    </message>
    <message>
        <source>Вариант:</source>
        <translation>Variant:</translation>
    </message>
    <message>
        <source>Городов:</source>
        <translation>Cities:</translation>
    </message>
    <message>
        <source>Изменить номер варианта</source>
        <translation>Change the variant number</translation>
    </message>
    <message>
        <source>Изменить число городов</source>
        <translation>Change the number of cities</translation>
    </message>
    <message>
        <source>Матрица стоимостей</source>
        <translation>Cost matrix</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Справка|Вызов контекстной справки</source>
        <translation>Help|Open the context help</translation>
    </message>
    <message>
        <source>Загрузить условие</source>
        <translation>Load task</translation>
    </message>
    <message>
        <source>Загрузить условие|Загрузить условие задачи</source>
        <translation>Load task|Load a task from a file</translation>
    </message>
    <message>
        <source>Недавние задачи:</source>
        <translation>Recent tasks:</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Сохранить условие</source>
        <translation>Save task</translation>
    </message>
    <message>
        <source>Сохранить условие|Сохранить условие задачи</source>
        <translation>Save task|Save the task to a file</translation>
    </message>
    <message>
        <source>Случайно</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Заполнить таблицу случайным образом</source>
        <translation>Fill the table at random</translation>
    </message>
    <message>
        <source>Решить</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>Решить задачу с текущей матрицей стоимостей</source>
        <translation>Solve the task with the cost matrix shown</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть окно не решая задачу</source>
        <translation>Close the window without solving the task</translation>
    </message>
    <message>
        <source>Ошибка в поле «Городов»: &apos;%1&apos; не является числом городов от %2 до %3</source>
        <translation>Error in the field “Cities”: &apos;%1&apos; is not a number of cities from %2 to %3</translation>
    </message>
    <message>
        <source>Переполнение в ячейке %1: число &apos;%2&apos; слишком велико</source>
        <translation>Overflow in cell %1: the number &apos;%2&apos; is too large</translation>
    </message>
    <message>
        <source>&apos;%1&apos; не является числом</source>
        <translation>&apos;%1&apos; is not a number</translation>
    </message>
    <message>
        <source>Ошибка в ячейке %1: %2</source>
        <translation>Error in cell %1: %2</translation>
    </message>
    <message>
        <source>Задание №%1</source>
        <translation>Task %1</translation>
    </message>
    <message>
        <source>Не удалось открыть файл %1: %2</source>
        <translation>Could not open the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: файл кончается раньше условия задачи</source>
        <translation>Could not read the file %1: the file ends before the task does</translation>
    </message>
</context>
<context>
    <name>vetrama::TUpDown</name>
    <message>
        <source>Больше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Меньше</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Стрелки вверх и вниз меняют число</source>
        <translation>The up and down arrows change the number</translation>
    </message>
</context>
</TS>
