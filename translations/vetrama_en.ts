<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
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
        <source>Справка|Вызов контекстной справки</source>
        <translation>Help|Help on this window</translation>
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
</context>
</TS>
