<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Dialogs</name>
    <message>
        <source>Переполнение при вычислениях: числа задачи слишком велики</source>
        <translation>Arithmetic overflow: the task&apos;s numbers are too large</translation>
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
    <name>vetrama::HelpWindow</name>
    <message>
        <source>Справка: Задача коммивояжера</source>
        <translation>Help: Traveling salesman problem</translation>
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
        <source>Справка|Вызов контекстной справки</source>
        <translation>Help|Open the context help</translation>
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
</context>
<context>
    <name>vetrama::TMainForm</name>
    <message>
        <source>Задача коммивояжера</source>
        <translation>Traveling salesman problem</translation>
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
</context>
</TS>
